# The daemon connection: starting the daemon, connecting, the event pump and what its neighbours hear.
orlume_ui_domain(connection
  SOURCES
    src/native/connection/connect.cpp
    src/native/connection/daemon_process.cpp
    src/native/connection/ensure_daemon.cpp
    src/native/connection/event_pump.cpp
    src/native/connection/helper.cpp
    src/native/connection/neighbours.cpp
    src/native/connection/pump_handle.cpp
    src/native/connection/status.cpp
  DEPS orlume_app_bundle orlume_commerce orlume_library orlume_social orlume_analytics)

# The daemon connection and quit, in process and through orlume-probe with the stand-in daemon.
orlume_test(orlume_connection_tests IN orlume_ui_tests
  SOURCES
    tests/connection/connection_golden_test.cpp
    tests/connection/connection_status_test.cpp
    tests/shell/quit_acknowledgement_test.cpp
  DEPS orlume_ui_test_support)

orlume_test(orlume_connection_probe_tests
  SOURCES tests/connection/connection_probe_test.cpp
  DEPS orlume_testing
  LABELS integration
  TIMEOUT 120
  PROBE DAEMON)
