# The Windows programs as users get them: build/morvane-<version>-win64.zip, the
# stripped static .exe files in one folder named after the version.
find_program(ZIP_PROGRAM zip REQUIRED)
set(zip_name morvane-${PROJECT_VERSION}-win64)
set(zip_file ${CMAKE_BINARY_DIR}/${zip_name}.zip)
set(zip_programs morvane-extract)
if(TARGET morvane)
  list(APPEND zip_programs morvane)
endif()
set(zip_inputs)
foreach(program ${zip_programs})
  list(APPEND zip_inputs $<TARGET_FILE:${program}>)
endforeach()
set(zip_stage ${CMAKE_BINARY_DIR}/zip-stage)
add_custom_command(
  OUTPUT ${zip_file}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_stage} ${zip_file}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_stage}/${zip_name}
  COMMAND ${CMAKE_COMMAND} -E copy ${zip_inputs} ${zip_stage}/${zip_name}/
  # -X: no owner or extra time fields, so the zip depends on the files alone.
  COMMAND ${CMAKE_COMMAND} -E chdir ${zip_stage} ${ZIP_PROGRAM} -q -r -X ${zip_file} ${zip_name}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_stage}
  DEPENDS ${zip_programs}
  COMMENT "Packing ${zip_name}.zip"
  VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${zip_file})
