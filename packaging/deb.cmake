# The Debian package that `cpack -G DEB` makes in the build folder:
# folioset_<version>-<release>_<architecture>.deb with the whole
# installation under /usr, its dependencies found from the shared libraries
# the programs link (dpkg-shlibdeps).
set(FOLIOSET_PACKAGE_MAINTAINER "Folioset developers <folioset@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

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

include(CPack)
