# Cross-building the Windows programs on Debian with MinGW-w64 (64-bit, POSIX
# threads), against the libraries scripts/install-windows-deps builds into one
# prefix, and running what was built (tests) under Wine.
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MORVANE_WIN64_PREFIX /opt/morvane-win64 CACHE PATH "The cross-built libraries (scripts/install-windows-deps)")

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

# Headers, libraries and CMake packages only from MinGW's own tree and the prefix;
# the host's would compile and then fail to link, or worse, link. Programs (pkg-config,
# tools) are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet} ${MORVANE_WIN64_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config would otherwise answer with the host's .pc files. The prefix's PCRE2 is
# static only, and its .pc says so (-DPCRE2_STATIC); without that the program asks
# for the DLL's symbols.
set(ENV{PKG_CONFIG_LIBDIR} ${MORVANE_WIN64_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Tests run under Wine, in a Wine prefix of this build folder's own (<build>/wine,
# made by scripts/wine-prefix).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run ${CMAKE_BINARY_DIR}/wine)
