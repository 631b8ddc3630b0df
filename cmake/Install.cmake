# The installed game and its Debian package.
#   <prefix>/bin/loafline                         the game (games/ in the package); finds its assets in ../share/loafline
#   <prefix>/share/loafline/                      scenes, templates, sounds
#   <prefix>/share/applications/<id>.desktop      the menu entry
#   <prefix>/share/icons/hicolor/NxN/apps/<id>.png the icons (tools/make-icons.sh draws them)
#   <prefix>/share/metainfo/<id>.metainfo.xml     the software centres' description
#   <prefix>/share/doc/loafline/                  copyright and changelog, as Debian wants them
# `cmake --install BUILD --prefix P` installs it; `make package` builds the .deb.
include(GNUInstallDirs)

set(LOAFLINE_APP_ID "org.loafline.Loafline" CACHE STRING "Reverse-DNS id of the desktop entry, icon and metainfo")
set(LOAFLINE_MAINTAINER "Loafline developers <developers@loafline.org>" CACHE STRING "Maintainer of the package")
set(LOAFLINE_HOMEPAGE "https://loafline.org" CACHE STRING "The game's home page")
set(loafline_packaging ${CMAKE_SOURCE_DIR}/packaging)
set(loafline_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/loafline)

# Debian keeps games in /usr/games: the package puts the binary there (its
# assets are at ../share/loafline from there as well); an install elsewhere
# uses bin/. The folder is chosen when the install runs, so that one build
# serves both.
install(CODE "if(NOT DEFINED LOAFLINE_INSTALL_BINDIR)\n  set(LOAFLINE_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})\nendif()")
install(TARGETS loafline RUNTIME DESTINATION "\${LOAFLINE_INSTALL_BINDIR}")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/loafline)
foreach(size 64 256)
  install(FILES ${loafline_packaging}/icons/loafline-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${LOAFLINE_APP_ID}.png)
endforeach()

# The desktop entry and the metainfo carry the id, the metainfo and the
# changelog the version and the maintainer.
# The release's date, fixed so that the same source builds the same package.
set(loafline_release_date 2027-01-02)
set(loafline_changelog_date "Sat, 02 Jan 2027 12:00:00 +0000")
configure_file(${loafline_packaging}/loafline.desktop.in ${CMAKE_BINARY_DIR}/packaging/${LOAFLINE_APP_ID}.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${LOAFLINE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${loafline_packaging}/loafline.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${LOAFLINE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${LOAFLINE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(${loafline_packaging}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
# Debian keeps changelogs compressed, without a time stamp in the archive.
execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/packaging/changelog)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${loafline_packaging}/copyright DESTINATION ${loafline_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME loafline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${LOAFLINE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle-arcade bakery and café game")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${loafline_packaging}/description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_CUSTOM_INSTALL_VARIABLES LOAFLINE_INSTALL_BINDIR=games)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LOAFLINE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LOAFLINE_HOMEPAGE})
# The libraries come from dpkg-shlibdeps; the font is read at run time, so
# no library names it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
