# Private versions: invitations, joining, and the private builds' downloads.
orlume_ui_domain(private_versions
  SOURCES
    src/native/private_versions/argument_memory.cpp
    src/native/private_versions/commands.cpp
    src/native/private_versions/invitations.cpp
  DEPS orlume_library
  DOMAINS library)

# The private-version slot, and its commands against the stand-in daemon's demo invitations.
orlume_test(orlume_private_version_command_tests IN orlume_ui_tests
  SOURCES
    tests/private_versions/invitations_test.cpp
    tests/private_versions/private_version_commands_test.cpp
  DEPS orlume_ui_test_support orlume_testing
  TIMEOUT 120
  DAEMON)

orlume_ui_window_test("program: an invitation token on the command line is wiped from its argument memory"
  120 tests/program/invitation_cmdline_xvfb_test.sh)
