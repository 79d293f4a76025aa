# Run by CPack between staging the install and building the .deb: Debian keeps games'
# programs in /usr/games, where the game still finds its package (/usr/games/../share/pathfork).
# A plain `cmake --install` keeps <prefix>/bin.
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(MAKE_DIRECTORY ${staged}/games)
file(RENAME ${staged}/bin/pathfork ${staged}/games/pathfork)
file(GLOB left ${staged}/bin/*)
if(NOT left)
  file(REMOVE_RECURSE ${staged}/bin)
endif()
