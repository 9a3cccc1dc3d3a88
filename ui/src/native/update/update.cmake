# Self-update: the check loop, offers and announcements, on the framework's updater.
orlume_library(orlume_native_update
  SOURCES
    src/native/update/announce.cpp
    src/native/update/check.cpp
    src/native/update/install.cpp
    src/native/update/rules.cpp
    src/native/update/schedule.cpp
  DEPS orlume_platform_app orlume_platform_updater orlume_core orlume_json orlume_app_bundle)

orlume_test(orlume_native_update_tests
  SOURCES
    tests/update/check_test.cpp
    tests/update/rules_test.cpp
    tests/update/schedule_test.cpp
  DEPS orlume_native_update orlume_platform_headless orlume_updater_testing orlume_testing
  TIMEOUT 120)

# desktop_update and the restart: the commands over the self-update library.
orlume_ui_domain(update
  SOURCES
    src/native/update/commands.cpp
    src/native/update/game_running.cpp
    src/native/update/quit_install.cpp
    src/native/update/restart.cpp
  DEPS orlume_native_update orlume_app_bundle
  DOMAINS connection)

# desktop_update on the application's wiring, with the stand-in daemon, and a whole restart in a
# process of its own that relaunches the installed program.
add_executable(orlume-update-restart-app tests/update/restart_app.cpp)
target_link_libraries(orlume-update-restart-app PRIVATE orlume_ui_native orlume_testing_headless)
orlume_test(orlume_update_command_tests IN orlume_ui_tests
  SOURCES tests/update/command_test.cpp
  DEPS orlume_ui_test_support orlume_updater_testing
  TIMEOUT 120
  DAEMON RUNS orlume-update-restart-app)
