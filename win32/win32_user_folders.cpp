/*
 * Finds the user's Documents and profile folders among the shell's known folders, giving empty
 * text when the shell gives none, and tells whether a path names an existing folder.
 */
#include "win32/win32_user_folders.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "io/utf16_text.h"

namespace morvane {

namespace {

Text KnownFolder(REFKNOWNFOLDERID folder) {
    wchar_t* path = nullptr;
    Text found;
    if (SUCCEEDED(SHGetKnownFolderPath(folder, KF_FLAG_DEFAULT, nullptr, &path))) found = Utf8FromUtf16(path);
    CoTaskMemFree(path);
    return found;
}

}  // namespace

Text Win32UserFolders::Documents() const { return KnownFolder(FOLDERID_Documents); }

Text Win32UserFolders::Home() const { return KnownFolder(FOLDERID_Profile); }

bool Win32UserFolders::IsFolder(const Text& path) const {
    if (path.empty()) return false;
    // A path that is missing or unreadable gives INVALID_FILE_ATTRIBUTES, so it counts as no
    // folder.
    const DWORD attributes = GetFileAttributesW(Utf16FromUtf8(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace morvane
