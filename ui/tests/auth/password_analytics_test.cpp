// What the password commands tell analytics: the sign-in method only once the security check is the
// call's, so a call refused as busy leaves a provider sign-in's method in place; a sign-up only when
// the daemon signed the player up.

#include <gtest/gtest.h>

#include "analytics_application.hpp"
#include "orlume/native/auth/challenge.hpp"

namespace {

namespace challenge = orlume::native::auth::challenge;
using orlume::native::test::AnalyticsApplication;

struct Remembered {
  std::optional<std::string> method;
  bool sign_up = false;
};

Remembered remembered(AnalyticsApplication& application) {
  Remembered seen;
  orlume::native::analytics::with(application.app(), [&](orlume::analytics::Analytics& state) {
    seen.method = state.sign_in_method;
    seen.sign_up = state.signed_up;
  });
  return seen;
}

TEST(PasswordAnalytics, ABusyCallLeavesTheProviderSignInsMethodAndNoSignUp) {
  AnalyticsApplication application;
  application.set_up();
  // No daemon runs: the provider sign-in fails to start, but its method is remembered first.
  EXPECT_EQ(application.headless.call("desktop_sign_in", R"({"provider":"apple"})").json,
            "\"Could not start sign-in. Please try again.\"");
  auto& check = *application.app().state<challenge::Challenge>();
  challenge::Receiver other;
  ASSERT_EQ(check.requests().start("another-check", other.sender()), challenge::Start::started);

  const std::string credentials = R"({"email":"a@b.c","password":"p"})";
  EXPECT_EQ(application.headless.call("desktop_password_sign_in", credentials).json, "\"busy\"");
  EXPECT_EQ(application.headless.call("desktop_sign_up", credentials).json, "\"busy\"");
  EXPECT_EQ(remembered(application).method, "apple");
  EXPECT_FALSE(remembered(application).sign_up);

  (void)check.requests().take("another-check");
  EXPECT_EQ(application.headless.call("desktop_password_sign_in", credentials).json, "\"unavailable\"");
  EXPECT_EQ(remembered(application).method, "password") << "the check was the call's, whatever came of it";
  EXPECT_EQ(application.headless.call("desktop_sign_up", credentials).json, "\"unavailable\"");
  EXPECT_FALSE(remembered(application).sign_up) << "no sign-up without the daemon's outcome";
}

}  // namespace
