# A program started once for every file a script hands it pays, each time, for every
# shared library it loads: Debian's libarchive brings libxml2, ICU, ACL and LZ4 along
# (for formats the readers never ask for), and with libstdc++ those took about 5 of
# the 11 ms the command line needed to do nothing. A program that calls
# morvane_link_self_contained() has libarchive (and from it only the formats the
# readers enable) and the GCC runtime linked into itself; the small C libraries stay
# shared, so that their security updates still reach it.
#
# Everything else (the desktop program, which starts once, and the tests) links the
# shared libarchive as it is. The choice is made per program, where the library is
# linked: `morvane_libarchive` asks the program being linked which it wants.

option(MORVANE_SELF_CONTAINED "Link libarchive and the GCC runtime into the command line" ON)
if(WIN32 OR MORVANE_SANITIZE OR MORVANE_FUZZ)
  # Windows links everything statically anyway; the sanitizers want the shared runtime.
  set(MORVANE_SELF_CONTAINED OFF)
endif()

add_library(morvane_libarchive INTERFACE)
if(MORVANE_SELF_CONTAINED)
  find_library(MORVANE_LIBARCHIVE_STATIC NAMES libarchive.a REQUIRED)
  # What the zip, 7z and tar readers and the gzip, bzip2 and xz filters call on: the
  # compressions, and nettle for the checks of encrypted zip members.
  set(libarchive_needs nettle lzma zstd bz2 z)
  set(self_contained "${MORVANE_LIBARCHIVE_STATIC};${libarchive_needs}")
  set(static "$<BOOL:$<TARGET_PROPERTY:MORVANE_SELF_CONTAINED>>")
  target_include_directories(morvane_libarchive INTERFACE ${LibArchive_INCLUDE_DIRS})
  target_link_libraries(morvane_libarchive INTERFACE "$<IF:${static},${self_contained},LibArchive::LibArchive>")
else()
  target_link_libraries(morvane_libarchive INTERFACE LibArchive::LibArchive)
endif()

function(morvane_link_self_contained target)
  if(MORVANE_SELF_CONTAINED)
    set_target_properties(${target} PROPERTIES MORVANE_SELF_CONTAINED ON)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
