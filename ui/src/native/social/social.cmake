# Social: friends, parties and messages, the prompts and inbox alerts, and what they tell analytics.
orlume_ui_domain(social
  SOURCES
    src/native/social/inbox_alert_task.cpp
    src/native/social/observe_social.cpp
    src/native/social/prompts.cpp
    src/native/social/social_analytics.cpp
    src/native/social/social_command.cpp
  DEPS orlume_social orlume_analytics
  DOMAINS connection integration links telemetry)

# The social command through the probe against the stand-in daemon's request log.
orlume_test(orlume_social_probe_tests
  SOURCES tests/social/social_probe_test.cpp
  DEPS orlume_testing
  LABELS integration
  TIMEOUT 120
  PROBE DAEMON)

# The social prompts, the inbox alerts and the social analytics events in one headless application,
# with the stand-in daemon's social world where a test needs it.
orlume_test(orlume_social_native_tests IN orlume_ui_tests
  SOURCES tests/social/prompts_test.cpp tests/social/inbox_alerts_test.cpp tests/social/social_analytics_test.cpp
          tests/social/social_world_test.cpp
  DEPS orlume_ui_test_support orlume_analytics_testing
  LABELS integration
  TIMEOUT 120
  DAEMON)

# The social pages in the real window with the stand-in daemon's scripted players.
orlume_ui_window_test("social pages: friends with presence, a party invitation's toast and joining, a message answered in the thread, in the real window"
  300 tests/social/social_page_xvfb_test.sh ${CMAKE_BINARY_DIR}/tests/shots/social)
