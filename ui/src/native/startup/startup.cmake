# Start-up: the application's state and wiring, its menus, tray and window hooks, and the program's
# run on the GTK backend.
orlume_ui_domain(startup
  SOURCES
    src/native/startup/app_identity.cpp
    src/native/startup/application.cpp
    src/native/startup/menus.cpp
    src/native/startup/neighbourhood.cpp
    src/native/startup/setup.cpp
    src/native/startup/tray_icon.cpp
    src/native/startup/window_hooks.cpp
  DEPS orlume_analytics orlume_app_bundle orlume_crash orlume_diagnostics orlume_native_update
    orlume_assistant orlume_commerce orlume_library orlume_social orlume_presenter_protocol
  DOMAINS assistant auth commerce connection dispatch game_checkout library links private_versions
    shell social telemetry update web_game)

# The program: the bundle's display name, then the application's wiring on the GTK backend.
orlume_library(orlume_ui_program
  SOURCES
    src/native/startup/bundle.cpp
    src/native/startup/run.cpp
  DEPS orlume_ui_native orlume_ui_assets orlume_platform_gtk orlume_diagnostics orlume_crash orlume_endpoint
    orlume_app_bundle orlume_native_update orlume_demo_website)

add_executable(Orlume src/main.cpp)
target_link_libraries(Orlume PRIVATE orlume_ui_program)

orlume_test(orlume_ui_startup_tests IN orlume_ui_tests
  SOURCES tests/startup/startup_test.cpp
  DEPS orlume_ui_test_support)

orlume_ui_window_test("startup: background start, second launch with a link, relaunch marker, web process end"
  120 tests/program/startup_xvfb_test.sh)

# desktop_preferences on the real backend: the login item as an XDG autostart entry.
orlume_ui_window_test("preferences: the login item is an autostart entry with --background, written and removed"
  180 tests/program/preferences_xvfb_test.sh)
