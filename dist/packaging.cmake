# Desktop integration (menu entry, icons, AppStream metadata), manual pages,
# licence and changelog, the Debian package and the source tarball.
# The executables install themselves from their own folders.

set(MORVANE_APP_ID example.morvane.Morvane)
set(dist_dir ${CMAKE_CURRENT_LIST_DIR})

if(MORVANE_WITH_GUI)
  install(FILES ${dist_dir}/${MORVANE_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${dist_dir}/${MORVANE_APP_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 48x48 256x256)
    install(FILES ${dist_dir}/icons/${size}/${MORVANE_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
  endforeach()
endif()

# Debian wants manual pages and changelogs compressed, and without a timestamp
# (-n) so that two builds of the same source give the same package. Without
# gzip (not a Debian host) the files install as they are. A translation of a file
# names its language third, so that it compresses beside the original, not over it.
find_program(GZIP_PROGRAM gzip)
function(morvane_install_compressed source destination)
  get_filename_component(name ${source} NAME)
  set(language "${ARGV2}")
  if(NOT GZIP_PROGRAM)
    install(FILES ${source} DESTINATION ${destination})
    return()
  endif()
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/dist/${language})
  set(compressed ${folder}/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                     COMMAND ${GZIP_PROGRAM} -9n -c ${source} > ${compressed}
                     DEPENDS ${source}
                     COMMENT "Compressing ${language} ${name}")
  add_custom_target(compress_${language}${name} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${destination})
endfunction()

# The manual pages, and their Chinese translations where `man -L zh_CN` looks.
morvane_install_compressed(${dist_dir}/morvane-extract.1 ${CMAKE_INSTALL_MANDIR}/man1)
morvane_install_compressed(${dist_dir}/zh_CN/morvane-extract.1 ${CMAKE_INSTALL_MANDIR}/zh_CN/man1 zh_CN)
if(MORVANE_WITH_GUI)
  morvane_install_compressed(${dist_dir}/morvane.1 ${CMAKE_INSTALL_MANDIR}/man1)
  morvane_install_compressed(${dist_dir}/zh_CN/morvane.1 ${CMAKE_INSTALL_MANDIR}/zh_CN/man1 zh_CN)
  install(FILES ${dist_dir}/${MORVANE_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# Debian's own place for the licence and the changes, named after the package
# (CMAKE_INSTALL_DOCDIR would take the project's capitalised name).
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/morvane)
install(FILES ${dist_dir}/copyright DESTINATION ${doc_dir})
morvane_install_compressed(${dist_dir}/changelog ${doc_dir})

# The source tarball beside the .deb (make package), made from the committed
# tree so that it holds exactly what the version's commit holds.
set(source_tarball morvane-${PROJECT_VERSION}.tar.gz)
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  add_custom_target(source_tarball
                    COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} archive --format=tar.gz
                            --prefix=morvane-${PROJECT_VERSION}/ -o ${CMAKE_BINARY_DIR}/${source_tarball} HEAD
                    COMMENT "Writing ${source_tarball} from the committed tree"
                    VERBATIM)
else()
  add_custom_target(source_tarball
                    COMMAND ${CMAKE_COMMAND} -E echo "Not a git checkout: no ${source_tarball}"
                    VERBATIM)
endif()

# The Debian package: `cpack -G DEB` in the build folder (make package).
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VENDOR "Morvane developers")
set(CPACK_PACKAGE_CONTACT "Morvane developers <dev@morvane.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The licence as an SPDX identifier where a package format has a field for it;
# a .deb names it in /usr/share/doc/morvane/copyright instead.
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_FREEBSD_PACKAGE_LICENSE MIT)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Morvane developers <dev@morvane.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The long text under the summary line; CPack indents it.
set(CPACK_PACKAGE_DESCRIPTION
    "A small desktop program with a Chinese user interface: choose a text file,
and it writes every QQ number found in it, one per line, into a file you
name. The command-line companion morvane-extract does the same job from a
shell with byte-identical output.")
# The libraries the binaries link against become dependencies by themselves.
# What they load at run time does not: Qt's X11/Wayland platform plugins
# (libqt6gui6 only recommends them, and without them no window opens), and a
# CJK font, without which every Chinese text draws as boxes.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(MORVANE_WITH_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, qt6-qpa-plugins")
  # Chinese buttons in Qt's own file dialogs.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
endif()
# morvane_<version>_<arch>.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_GENERATOR DEB)
include(CPack)
