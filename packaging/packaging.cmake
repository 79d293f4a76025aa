# Installing the game like any Linux game, and its Debian package: what `cmake --install` puts
# where (install.cmake) and how `cpack -G DEB` wraps it (deb.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/install.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/deb.cmake)
