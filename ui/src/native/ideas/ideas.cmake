# The ideas board.
orlume_ui_domain(ideas
  SOURCES src/native/ideas/idea_commands.cpp
  DEPS orlume_ideas)

# The ideas board's commands through the real probe against the stand-in daemon's demo board, and
# on the application's wiring with short daemon deadlines against a daemon that never answers.
orlume_test(orlume_idea_command_tests IN orlume_ui_tests
  SOURCES tests/ideas/idea_commands_test.cpp
  DEPS orlume_ui_test_support orlume_testing
  TIMEOUT 120
  PROBE DAEMON)

# The ideas board in the real window against the stand-in daemon's demo board.
orlume_ui_window_test("ideas: post an idea with an image, find it on the board, like it and comment on it"
  180 tests/ideas/ideas_xvfb_test.sh)
