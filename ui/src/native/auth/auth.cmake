# The account: sign-in and the security check, sign-out, onboarding, settings, referrals, the passport.
orlume_ui_domain(auth
  SOURCES
    src/native/auth/account_command.cpp
    src/native/auth/challenge/password_flow.cpp
    src/native/auth/challenge/rules.cpp
    src/native/auth/challenge/slot.cpp
    src/native/auth/challenge/window.cpp
    src/native/auth/onboarding.cpp
    src/native/auth/passport.cpp
    src/native/auth/password.cpp
    src/native/auth/referrals.cpp
    src/native/auth/settings.cpp
    src/native/auth/sign_in.cpp
    src/native/auth/sign_out.cpp
  DEPS orlume_catalog orlume_analytics
  DOMAINS catalog connection telemetry)

# The account commands through the probe against the stand-in daemon's request log.
orlume_test(orlume_auth_probe_tests
  SOURCES tests/auth/auth_probe_test.cpp
  DEPS orlume_environment orlume_testing
  LABELS integration
  TIMEOUT 120
  PROBE DAEMON)

# The settings, referral and passport commands through the probe against the stand-in daemon.
orlume_test(orlume_account_area_probe_tests
  SOURCES tests/auth/account_area_probe_test.cpp
  DEPS orlume_testing
  LABELS integration
  TIMEOUT 180
  PROBE DAEMON)

# Stamp and catalogue artworks in one application share the four artwork permits. Not in the
# thread-sanitizer variant: it needs the stand-in daemon, which costs that variant about 15
# CPU-minutes to build (scripts/lib/tsan_programs_check.py).
orlume_test(orlume_passport_artwork_tests IN orlume_ui_tests
  SOURCES tests/auth/passport_artwork_permits_test.cpp
  DEPS orlume_ui_test_support orlume_testing
  LABELS concurrency
  TIMEOUT 120
  DAEMON)

# The security check: its rules, its slot and its window on the headless backend.
orlume_test(orlume_challenge_tests IN orlume_ui_concurrency_tests
  SOURCES tests/auth/challenge_test.cpp
  DEPS orlume_ui_test_support orlume_released_memory
  LABELS concurrency)

# The password commands' tasks leave no copy of the password behind.
orlume_test(orlume_password_memory_tests IN orlume_ui_concurrency_tests
  SOURCES tests/auth/password_memory_test.cpp
  DEPS orlume_ui_test_support orlume_released_memory
  LABELS concurrency)

# What the password commands tell analytics.
orlume_test(orlume_password_analytics_tests IN orlume_ui_tests
  SOURCES tests/auth/password_analytics_test.cpp
  DEPS orlume_ui_test_support orlume_analytics_testing)

# The password commands with the probe playing the security-check page.
orlume_test(orlume_password_probe_tests
  SOURCES tests/auth/password_probe_test.cpp
  DEPS orlume_testing orlume_environment orlume_demo_website
  LABELS integration
  TIMEOUT 300
  PROBE DAEMON)

orlume_ui_website_test(
  "security check: a password sign-in completes through the real window; it is 420x340, refuses popups, foreign pages and downloads, and has no bridge"
  tests/auth/challenge_xvfb_test.sh $<TARGET_FILE:orlume-x-close-request>)

# The settings and passport pages in the real window: theme, language and region, the diagnostics
# export through the save dialog, and the passport's stamps.
orlume_ui_window_test("account area: settings in order, theme, language and region saved, diagnostics exported through the save dialog, the passport's stamps"
  240 tests/program/account_xvfb_test.sh)
