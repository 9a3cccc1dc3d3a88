# Ask Orlume: the assistant's turns, forwarded to the daemon and back to the page.
orlume_ui_domain(assistant
  SOURCES
    src/native/assistant/assistant_commands.cpp
    src/native/assistant/forward.cpp
    src/native/assistant/turns.cpp
  DEPS orlume_assistant)

# Assistant turns on the real wiring against the stand-in daemon, with short turn limits, and the
# scripted daemon whose accept queue stays full, for the open step's limit.
orlume_test(orlume_assistant_turn_tests IN orlume_ui_tests
  SOURCES tests/assistant/assistant_turns_test.cpp
  DEPS orlume_ui_test_support orlume_testing
  LABELS integration
  TIMEOUT 120
  DAEMON)

# Ask Orlume in the real window: a question answered with game cards from the demo catalogue.
orlume_ui_window_test("assistant: the real window streams an answer with game cards and opens one, shows the account card and reports a reply"
  180 tests/program/assistant_xvfb_test.sh)
