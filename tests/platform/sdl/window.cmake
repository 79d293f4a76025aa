# Included from this folder's CMakeLists.txt.
# sdl_keys_test: SDL's keys in the engine's words; no display needed.
pathfork_add_test(sdl_keys_test
  LIBS pathfork_engine
  SOURCES KeyTranslationTest.cpp)

# sdl_window_test: the window's turns (keys and fullscreen, the mouse, window states, resizes,
# the icon, closing).
add_executable(sdl_window_test WindowLoopTest.cpp)
target_link_libraries(sdl_window_test PRIVATE pathfork_engine GTest::gtest GTest::gtest_main)
target_include_directories(sdl_window_test PRIVATE ${PROJECT_SOURCE_DIR})
pathfork_add_window_test(sdl_window_test sdl_window_test)
