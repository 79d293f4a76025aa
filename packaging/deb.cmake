# `cpack -G DEB` in the build folder: the game's Debian package, from the install rules above
# (the tools component stays out). Its library dependencies come from the binary
# (dpkg-shlibdeps); the fonts the game draws with are named by hand. Nothing runs at install
# or removal: the package holds only its files, so removing it leaves nothing but the
# player's data folder.
set(PATHFORK_MAINTAINER "pathfork maintainers <maintainers@users.noreply.c-seed-3212e03c.example>"
    CACHE STRING "The Debian package's maintainer")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pathfork)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The pathfork maintainers")
set(CPACK_PACKAGE_CONTACT ${PATHFORK_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "branching story-book game with a big-headed hero")
set(CPACK_PACKAGE_DESCRIPTION "\
Dorvale is a story book: a young man with a big round head goes through his
home and nine places of Tokyo and Yokohama, page after page. Every page plays
a few seconds of staged animation, shows a short text and two options; a
choice leads to another page, to another place, to GAME OVER or to one of
eight endings. The texts are Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PATHFORK_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-noto-cjk)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_games.cmake)

include(CPack)
