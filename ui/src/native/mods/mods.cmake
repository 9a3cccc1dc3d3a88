# Mods of installed games.
orlume_ui_domain(mods
  SOURCES src/native/mods/mod_command.cpp
  DEPS orlume_mods)

# desktop_mod through the real probe against the stand-in daemon's installer and its scenarios.
orlume_test(orlume_mod_command_tests
  SOURCES tests/mods/mod_command_test.cpp
  DEPS orlume_testing
  TIMEOUT 120
  PROBE DAEMON)
