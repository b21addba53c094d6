# `make package`: a Debian package made by CPack from what `cmake --install` installs (the
# program, its tools, its data and the manual page). Its dependencies are found from what the
# binaries link (dpkg-shlibdeps: the C++ runtime and ncurses); SDL2, SDL2_image and libcups are
# loaded at run time when present, so they are recommended, not required.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Velmor developers <velmor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "brainstorming tool for new business ideas in an 80x25 text screen")
set(CPACK_PACKAGE_DESCRIPTION "Velmor helps one person find ideas for a small business built on what they
already have: a goal and weighted criteria, tangible and intangible assets,
random pairs of one of each, ideas typed for each pair, rated and ranked.
It runs full-screen in the terminal with the look of a DOS program.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0, libsdl2-image-2.0-0, libcups2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
set(CPACK_STRIP_FILES ON)
include(CPack)
