# How every Windows program of the project is built (MinGW-w64, cmake/mingw-w64.cmake).

# The wide (UTF-16) Win32 calls by default; Windows 10 and later, as the manifest says.
add_compile_definitions(UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)

# -O2, as the Linux build ships: at -O3 MinGW's g++ 12 warns, wrongly, of overlapping
# copies in std::string concatenation (GCC bug 105651), and warnings fail the CI.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# One .exe that imports only the system's own DLLs: without -static it needs the
# MinGW runtime DLLs beside it, and without them it just exits (53 under Wine).
# Release builds are stripped: what is shipped carries no debug information.
add_link_options(-static $<$<CONFIG:Release,MinSizeRel>:-s>)
# No link time in the PE header: two builds of one commit give the same bytes.
add_link_options(-Wl,--no-insert-timestamp)

# Version information for Explorer's Properties > Details, each program with its own
# name and description (dist/windows/version.rc.in).
function(morvane_add_version_information target)
  set(program_name ${target})
  if(target STREQUAL "morvane")
    set(description_zh "Morvane QQ号码提取")
    set(description_en "Morvane QQ number extractor")
  elseif(target STREQUAL "morvane-extract")
    set(description_zh "Morvane QQ号码提取（命令行）")
    set(description_en "Morvane QQ number extractor (command line)")
  else()
    set(description_zh "Morvane 测试程序 ${target}")
    set(description_en "Morvane test program ${target}")
  endif()
  set(version_commas "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  set(rc ${CMAKE_BINARY_DIR}/version-resources/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/dist/windows/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

# Every executable carries the application manifest and the icon (dist/windows/morvane.rc),
# the test programs too, so that they run as the shipped programs do: UTF-8 argv,
# long paths. Every one also carries the start marker (dist/windows/start_marker.cpp),
# by which the tests under Wine tell Wine's failure to start it from its own failure.
# Called once all folders have declared their programs.
function(morvane_add_windows_resources)
  add_library(morvane_windows_resources OBJECT ${PROJECT_SOURCE_DIR}/dist/windows/morvane.rc
              ${PROJECT_SOURCE_DIR}/dist/windows/start_marker.cpp)
  set(folders ${PROJECT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_link_libraries(${target} PRIVATE morvane_windows_resources)
        morvane_add_version_information(${target})
      endif()
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
  endwhile()
endfunction()
