# Telemetry: analytics, crash reports and the diagnostics log's commands.
orlume_ui_domain(telemetry
  SOURCES
    src/native/telemetry/analytics_commands.cpp
    src/native/telemetry/analytics_observe.cpp
    src/native/telemetry/analytics_setup.cpp
    src/native/telemetry/crash_commands.cpp
    src/native/telemetry/diagnostics_commands.cpp
    src/native/telemetry/service_endpoints.cpp
  DEPS orlume_analytics orlume_crash orlume_diagnostics orlume_library orlume_app_bundle)
target_link_libraries(orlume_ui_telemetry PRIVATE orlume_crash_build_info)

# Analytics set-up and the connection's analytics hooks: a loopback batch endpoint, the stand-in daemon.
orlume_test(orlume_analytics_app_tests IN orlume_ui_tests
  SOURCES
    tests/telemetry/analytics_connection_test.cpp
    tests/library/download_marks_test.cpp
    tests/telemetry/analytics_setup_test.cpp
  DEPS orlume_ui_test_support orlume_analytics_testing
  LABELS integration
  TIMEOUT 120
  DAEMON)

orlume_ui_website_test(
  "services: the update check, an analytics batch and a crash report reach the stand-in website and are accepted"
  tests/program/services_xvfb_test.sh)
