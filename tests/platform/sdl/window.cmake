# Included from this folder's CMakeLists.txt.
# sdl_keys_test: SDL's keys in the engine's words; no display needed.
pathfork_add_test(sdl_keys_test
  LIBS pathfork_engine
  SOURCES KeyTranslationTest.cpp)

# sdl_window_test: the window's turns (keys and fullscreen, the mouse, window states, resizes,
# the icon, closing), all under one Xvfb; its cases skip where no display can be opened. The
# X, D-Bus and Mesa libraries keep memory to the end, so the sanitizers count no leaks here.
# -noreset: every case closes its window, and a server that resets once its last client has
# gone now and then turns the next one away.
find_program(XVFB_RUN xvfb-run)
add_executable(sdl_window_test WindowLoopTest.cpp)
target_link_libraries(sdl_window_test PRIVATE pathfork_engine GTest::gtest GTest::gtest_main)
target_include_directories(sdl_window_test PRIVATE ${PROJECT_SOURCE_DIR})
if(XVFB_RUN)
  add_test(NAME sdl_window_test
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24 -noreset"
                   $<TARGET_FILE:sdl_window_test>)
  set_tests_properties(sdl_window_test PROPERTIES RESOURCE_LOCK xvfb)
else()
  add_test(NAME sdl_window_test COMMAND sdl_window_test)
endif()
set(window_test_environment "SDL_AUDIODRIVER=dummy")
if(PATHFORK_SANITIZE)
  list(APPEND window_test_environment "ASAN_OPTIONS=detect_leaks=0")
endif()
set_tests_properties(sdl_window_test PROPERTIES ENVIRONMENT "${window_test_environment}")
