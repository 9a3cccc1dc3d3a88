# The request helper of the command bodies that ask the daemon.
orlume_library(orlume_ui_daemon
  SOURCES src/native/daemon/request.cpp
  DEPS orlume_client orlume_endpoint orlume_protocol orlume_core)

# A scripted daemon on a real socket: each answer the helper gives the page, from each way a reply comes back.
orlume_test(orlume_ui_daemon_tests IN orlume_ui_tests
  SOURCES tests/daemon/request_test.cpp
  DEPS orlume_ui_daemon orlume_testing
  TIMEOUT 120)
