# What `cmake --install` puts under the prefix: the game and its package, the desktop entry,
# hicolor icons drawn from the window icon's SVG, the AppStream metainfo, the manual page and
# the package's documents. storycheck and the stand-in web API form the optional component
# `tools` (`cmake --install BUILD --component tools`), left out of a plain install.
include(GNUInstallDirs)

set(PATHFORK_APP_ID io.github.pathfork.Pathfork)
set(PATHFORK_PACKAGING_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(PATHFORK_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${PATHFORK_PACKAGING_OUT})

# The game finds its package at <exe dir>/../share/pathfork: these two places go together.
install(TARGETS pathfork RUNTIME DESTINATION bin COMPONENT game)
install(DIRECTORY ${PATHFORK_PACKAGE_DIR}/ DESTINATION share/pathfork COMPONENT game)

install(FILES ${PATHFORK_PACKAGING_SOURCE}/${PATHFORK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${PATHFORK_PACKAGING_SOURCE}/${PATHFORK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)

# Icons: the window icon's drawing at each size the desktops ask for, and the drawing itself.
set(icon_svg ${PROJECT_SOURCE_DIR}/assets/art/app_icon.svg)
set(icon_outputs)
foreach(size 48 64 128 256 512)
  set(icon_dir ${PATHFORK_PACKAGING_OUT}/icons/${size}x${size})
  set(icon_png ${icon_dir}/${PATHFORK_APP_ID}.png)
  add_custom_command(
    OUTPUT ${icon_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    COMMAND ${PATHFORK_RSVG_CONVERT} -w ${size} -h ${size} -o ${icon_png} ${icon_svg}
    DEPENDS ${icon_svg}
    COMMENT "Icon ${size}x${size}"
    VERBATIM)
  list(APPEND icon_outputs ${icon_png})
  install(FILES ${icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          COMPONENT game)
endforeach()
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${PATHFORK_APP_ID}.svg COMPONENT game)

# The manual page, from its one source, and the changelog, compressed as Debian wants them.
find_program(PATHFORK_GZIP gzip REQUIRED)
configure_file(${PATHFORK_PACKAGING_SOURCE}/pathfork.6.in ${PATHFORK_PACKAGING_OUT}/pathfork.6 @ONLY)
add_custom_command(
  OUTPUT ${PATHFORK_PACKAGING_OUT}/pathfork.6.gz
  COMMAND ${PATHFORK_GZIP} -9nkf ${PATHFORK_PACKAGING_OUT}/pathfork.6
  DEPENDS ${PATHFORK_PACKAGING_OUT}/pathfork.6
  COMMENT "Manual page pathfork.6.gz"
  VERBATIM)
add_custom_command(
  OUTPUT ${PATHFORK_PACKAGING_OUT}/changelog.gz
  COMMAND ${PATHFORK_GZIP} -9nc ${PATHFORK_PACKAGING_SOURCE}/changelog
          > ${PATHFORK_PACKAGING_OUT}/changelog.gz
  DEPENDS ${PATHFORK_PACKAGING_SOURCE}/changelog
  COMMENT "changelog.gz")
add_custom_target(pathfork_packaging ALL
  DEPENDS ${icon_outputs} ${PATHFORK_PACKAGING_OUT}/pathfork.6.gz
          ${PATHFORK_PACKAGING_OUT}/changelog.gz)
install(FILES ${PATHFORK_PACKAGING_OUT}/pathfork.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
        COMPONENT game)
install(FILES ${PATHFORK_PACKAGING_SOURCE}/copyright ${PATHFORK_PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)

# The tools, named for the game on the system's path; storycheck's rules beside them.
install(PROGRAMS $<TARGET_FILE:storycheck> DESTINATION bin RENAME pathfork-storycheck
        COMPONENT tools EXCLUDE_FROM_ALL)
install(PROGRAMS $<TARGET_FILE:api-server> DESTINATION bin RENAME pathfork-api-server
        COMPONENT tools EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/tools/storycheck/story_rules.txt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/pathfork-tools COMPONENT tools EXCLUDE_FROM_ALL)
