# The game library: installs, folders and the desktop integration of installed games.
orlume_ui_domain(library
  SOURCES
    src/native/library/folder_commands.cpp
    src/native/library/install_commands.cpp
    src/native/library/integration.cpp
  DEPS orlume_library
  DOMAINS integration telemetry)

# The library's commands through the real probe against the stand-in daemon's demo library.
orlume_test(orlume_library_command_tests
  SOURCES tests/library/library_commands_test.cpp
  DEPS orlume_testing
  LABELS integration
  TIMEOUT 120
  PROBE DAEMON)

# The library's whole flow with the demo game's real window, on an Xvfb screen of its own: one CTest
# test for the program, run under xvfb-run.
add_executable(orlume_library_flow_tests tests/library/library_flow_test.cpp)
set_target_properties(orlume_library_flow_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
target_link_libraries(orlume_library_flow_tests PRIVATE orlume_client orlume_testing GTest::gtest GTest::gtest_main)
target_compile_definitions(orlume_library_flow_tests PRIVATE
  ORLUME_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ORLUME_BINARY_DIR="${CMAKE_BINARY_DIR}"
  ORLUME_X_CLOSE_REQUEST="$<TARGET_FILE:orlume-x-close-request>")
add_dependencies(orlume_library_flow_tests orlume-probe orlume-desktop-daemon orlume-x-close-request)
add_test(NAME "library: install a demo game, play it in its own window, close it, uninstall"
         COMMAND ${ORLUME_XVFB_RUN} -a -s "-screen 0 1280x800x24" $<TARGET_FILE:orlume_library_flow_tests>)
set_tests_properties("library: install a demo game, play it in its own window, close it, uninstall"
                     PROPERTIES LABELS "xvfb" TIMEOUT 180 ENVIRONMENT "${orlume_ui_xvfb_env}")

# The same flow driven through the page in the real window, as a player does.
orlume_ui_window_test("library page: install from the card, the download row comes to ready, play, close, uninstall, in the real window"
  300 tests/library/library_page_xvfb_test.sh $<TARGET_FILE:orlume-x-close-request> ${CMAKE_BINARY_DIR}/tests/shots/library)
