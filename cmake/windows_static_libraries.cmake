# The Windows programs link every library statically (scripts/install-windows-deps
# builds them so into the prefix). CMake's find modules describe a library by its
# file alone, which is right for a DLL's import library but not for a static one:
# its headers must be told not to ask for DLL imports, and what it needs itself
# must come along. Found once here, so that a plain find_package(LibArchive) or
# find_package(EXPAT) anywhere in the tree gets targets that link as they are.

# MinGW's zlib comes with its DLL's import library too (libz.dll.a), which the
# module would otherwise prefer: the program would then need zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)

# Without XML_STATIC, expat's header declares every function dllimport, and the
# link fails on __imp_XML_ParserCreate.
find_package(EXPAT REQUIRED)
set_property(TARGET EXPAT::EXPAT APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS XML_STATIC)

# The same for libarchive (LIBARCHIVE_STATIC), and the compression libraries it was
# built with; liblzma's header has its own switch, needed by whoever includes it.
find_package(LibLZMA REQUIRED)
set_property(TARGET LibLZMA::LibLZMA APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS LZMA_API_STATIC)
find_package(BZip2 REQUIRED)
find_package(LibArchive REQUIRED)
set_property(TARGET LibArchive::LibArchive APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS LIBARCHIVE_STATIC)
set_property(TARGET LibArchive::LibArchive APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB LibLZMA::LibLZMA BZip2::BZip2)

# Seen by every folder, whichever of them asks first.
set_property(TARGET ZLIB::ZLIB EXPAT::EXPAT LibLZMA::LibLZMA BZip2::BZip2 LibArchive::LibArchive
             PROPERTY IMPORTED_GLOBAL TRUE)
