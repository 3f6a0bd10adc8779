; The Windows installer: build-win/morvane-<version>-setup.exe, made by
; dist/windows/packaging.cmake. Installs the programs into Program Files, a
; Start-menu shortcut to the desktop program, an uninstaller and its entry in
; Settings > Apps; optionally morvane-extract's folder on the user's PATH. "setup.exe /S" installs silently, "uninstall.exe /S" removes.
; Defined on the makensis command line: VERSION, BIN_DIR, ICON, OUTFILE, SOURCE_DIR, and
; WITH_DESKTOP when morvane.exe was built.

Unicode true
; A 64-bit installer: a 32-bit one would see a 32-bit view of Program Files and
; the registry, and does not run at all where Windows runs only 64-bit programs.
Target amd64-unicode
SetCompressor /SOLID lzma
; The files keep no build time inside the installer: it depends on their bytes alone.
SetDateSave off
ManifestDPIAware true

!define PRODUCT Morvane
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

!define SHORTCUT "${PRODUCT} QQ号码提取"
; Where the program keeps its settings (win32/win32_settings_store.cpp).
!define SETTINGS_KEY "Software\${PRODUCT}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; A copy already installed is upgraded where it is, whichever version it was: every
; version has written its folder here.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
RequestExecutionLevel admin
Icon "${ICON}"
UninstallIcon "${ICON}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "Morvane developers"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!include "FileFunc.nsh"
!include "WordFunc.nsh"
!include "WinMessages.nsh"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!ifdef WITH_DESKTOP
!define MUI_FINISHPAGE_RUN "$INSTDIR\morvane.exe"
!define MUI_FINISHPAGE_RUN_TEXT "运行 Morvane"
!endif
!define MUI_FINISHPAGE_NOREBOOTSUPPORT
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Function .onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section "Morvane" SectionProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${BIN_DIR}/morvane-extract.exe"
  File "${SOURCE_DIR}/LICENSE"
  File "${SOURCE_DIR}/THIRD-PARTY-NOTICES.txt"
  ; morvane-extract's Chinese messages, looked for beside the .exe.
  SetOutPath "$INSTDIR\locale\zh_CN\LC_MESSAGES"
  File "${BIN_DIR}/locale/zh_CN/LC_MESSAGES/morvane-extract.mo"
  SetOutPath "$INSTDIR"
!ifdef WITH_DESKTOP
  File "${BIN_DIR}/morvane.exe"
  ; Named so that a Start search for Morvane, 提取 or QQ finds it; the name
  ; earlier versions gave it goes.
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  CreateShortcut "$SMPROGRAMS\${SHORTCUT}.lnk" "$INSTDIR\morvane.exe"
!endif
  WriteUninstaller "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Morvane developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
!ifdef WITH_DESKTOP
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\morvane.exe"
!else
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\morvane-extract.exe"
!endif
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Off unless ticked: morvane-extract from any command prompt of this user.
Section /o "把 morvane-extract 加入 PATH" SectionPath
  ReadRegStr $0 HKCU "Environment" "Path"
  ${WordFind} "$0" "$INSTDIR" "E+1{" $1
  IfErrors 0 path_done
  StrCmp $0 "" 0 +3
    StrCpy $0 "$INSTDIR"
    Goto path_write
  StrCpy $0 "$0;$INSTDIR"
path_write:
  WriteRegExpandStr HKCU "Environment" "Path" "$0"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "AddedToPath" 1
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
path_done:
SectionEnd

Section "Uninstall"
  ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "AddedToPath"
  StrCmp $0 1 0 path_kept
    ReadRegStr $0 HKCU "Environment" "Path"
    ${un.WordReplace} "$0" ";$INSTDIR" "" "+" $0
    ${un.WordReplace} "$0" "$INSTDIR;" "" "+" $0
    StrCmp $0 "$INSTDIR" 0 +2
      StrCpy $0 ""
    WriteRegExpandStr HKCU "Environment" "Path" "$0"
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
path_kept:
  Delete "$SMPROGRAMS\${SHORTCUT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\morvane.exe"
  Delete "$INSTDIR\morvane-extract.exe"
  Delete "$INSTDIR\LICENSE"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  Delete "$INSTDIR\locale\zh_CN\LC_MESSAGES\morvane-extract.mo"
  RMDir "$INSTDIR\locale\zh_CN\LC_MESSAGES"
  RMDir "$INSTDIR\locale\zh_CN"
  RMDir "$INSTDIR\locale"
  Delete "$INSTDIR\uninstall.exe"
  ; Only if empty: never what the user put there.
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; The program's settings (the folder last used) go with it.
  DeleteRegKey HKCU "${SETTINGS_KEY}"
SectionEnd
