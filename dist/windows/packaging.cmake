# The Windows programs as users get them, both from the stripped static .exe files:
#   build/morvane-<version>-win64.zip    the programs in one folder named after the version
#   build/morvane-<version>-setup.exe    the installer (dist/windows/installer.nsi)
find_program(ZIP_PROGRAM zip REQUIRED)
find_program(MAKENSIS_PROGRAM makensis REQUIRED)

set(windows_programs morvane-extract)
set(nsis_options)
if(TARGET morvane)
  list(APPEND windows_programs morvane)
  list(APPEND nsis_options -DWITH_DESKTOP)
endif()
set(windows_program_files)
foreach(program ${windows_programs})
  list(APPEND windows_program_files $<TARGET_FILE:${program}>)
endforeach()

# The licences travel with the programs: Morvane's own, and the notices of the
# libraries linked into them (tests/cli/windows_notices.sh checks they are complete).
set(notice_files ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.txt)

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(zip_epoch $ENV{SOURCE_DATE_EPOCH})
else()
  find_package(Git QUIET)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE zip_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT zip_epoch)
    set(zip_epoch 0)
  endif()
endif()
set(zip_name morvane-${PROJECT_VERSION}-win64)
set(zip_file ${CMAKE_BINARY_DIR}/${zip_name}.zip)
set(zip_stage ${CMAKE_BINARY_DIR}/zip-stage)
add_custom_command(
  OUTPUT ${zip_file}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_stage} ${zip_file}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_stage}/${zip_name}
  COMMAND ${CMAKE_COMMAND} -E copy ${windows_program_files} ${notice_files} ${zip_stage}/${zip_name}/
  # morvane-extract's message catalogs, in the locale folder it looks for beside itself.
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${MORVANE_LOCALE_DIR} ${zip_stage}/${zip_name}/locale
  # -X: no owner or extra time fields; every file dated SOURCE_DATE_EPOCH (the
  # commit's time when unset) in UTC, and listed in one order: the zip depends on
  # the files alone.
  COMMAND ${CMAKE_COMMAND} -E chdir ${zip_stage} ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C sh -c
          "find ${zip_name} -type f -exec touch -d @${zip_epoch} {} + && find ${zip_name} -type f | sort | ${ZIP_PROGRAM} -q -X -D ${zip_file} -@"
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_stage}
  DEPENDS ${windows_programs} ${notice_files} ${MORVANE_MESSAGE_CATALOGS}
  COMMENT "Packing ${zip_name}.zip"
  VERBATIM)

set(setup_file ${CMAKE_BINARY_DIR}/morvane-${PROJECT_VERSION}-setup.exe)
set(nsis_script ${CMAKE_CURRENT_LIST_DIR}/installer.nsi)
add_custom_command(
  OUTPUT ${setup_file}
  COMMAND ${MAKENSIS_PROGRAM} -V2 -DVERSION=${PROJECT_VERSION} -DBIN_DIR=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
          -DICON=${CMAKE_CURRENT_LIST_DIR}/morvane.ico -DOUTFILE=${setup_file} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          ${nsis_options} ${nsis_script}
  DEPENDS ${windows_programs} ${notice_files} ${MORVANE_MESSAGE_CATALOGS} ${nsis_script}
          ${CMAKE_CURRENT_LIST_DIR}/morvane.ico
  COMMENT "Making the installer morvane-${PROJECT_VERSION}-setup.exe"
  VERBATIM)

# Which archives the linker took into each shipped program, for the notices check.
foreach(program ${windows_programs})
  target_link_options(${program} PRIVATE -Wl,-Map=$<TARGET_FILE:${program}>.map)
endforeach()

add_custom_target(windows_packages ALL DEPENDS ${zip_file} ${setup_file})
