# The Debian package that `cpack -G DEB` makes in the build folder:
# folioset_<version>-<release>_<architecture>.deb with the whole
# installation under /usr, its dependencies found from the shared libraries
# the programs link (dpkg-shlibdeps), and the documents Debian asks of
# every package: the copyright in its machine-readable form and the
# changelog.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME folioset)
set(CPACK_PACKAGE_VENDOR "Folioset developers")
set(CPACK_PACKAGE_CONTACT "${FOLIOSET_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal index of magazine articles")
# The long description, wrapped as Debian shows it.
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_LIST_DIR}/description.txt)

set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${FOLIOSET_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no shared library names: the fonts the windows and the printed pages
# are drawn in (their stand-ins for Courier New and MS Sans Serif); a
# terminal for the DOS command; and Qt's Wayland platform, without which a
# Wayland session shows the program through XWayland.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xterm | x-terminal-emulator, qt6-wayland")

set(doc_dir ${CMAKE_CURRENT_BINARY_DIR}/doc)
# The licence's text from LICENSE, after its copyright line, as the
# copyright format holds it: each line indented, a blank line as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
string(REGEX REPLACE "^.*\n(Permission )" "\\1" license_text "${license_text}")
string(STRIP "${license_text}" license_text)
string(REGEX REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REGEX REPLACE "\n" "\n " license_text "${license_text}")
set(license_text " ${license_text}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${doc_dir}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.Debian.in ${doc_dir}/changelog.Debian @ONLY)
add_custom_command(
  OUTPUT ${doc_dir}/changelog.Debian.gz
  COMMAND ${GZIP_PROGRAM} -9nkf ${doc_dir}/changelog.Debian
  DEPENDS ${doc_dir}/changelog.Debian
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(folioset_debian_docs ALL DEPENDS ${doc_dir}/changelog.Debian.gz)
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/folioset)

include(CPack)
