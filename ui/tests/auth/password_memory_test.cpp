// The sign-in and sign-up passwords travel from the page into a task of their own, which holds the
// page's arguments until it ends: once it has, no released buffer still holds the password.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "orlume/testing/application_world.hpp"
#include "orlume/testing/released_memory.hpp"

namespace orlume::native {
namespace {

TEST(PasswordCommands, LeaveNoCopyOfThePasswordInReleasedMemoryOnceTheirTaskEnds) {
  struct Case {
    const char* command;
    std::string_view password;
  } cases[] = {
      {"desktop_password_sign_in", "pw-7f3Kq9"},
      {"desktop_password_sign_in", "a-long-password-5e4d3c2b1a09f8e7d6c5-with-its-own-buffer"},
      {"desktop_sign_up", "pw-7f3Kq9"},
      {"desktop_sign_up", "a-long-password-5e4d3c2b1a09f8e7d6c5-with-its-own-buffer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " with " + std::to_string(c.password.size()) + " characters");
    // No daemon: the task reads the password, asks, and answers "unavailable".
    test::ApplicationWorld world{orlume::testing::no_daemon};
    orlume::testing::ReleasedMemory watch(c.password);
    // Made in one buffer: a growth or a temporary would leave a copy of the test's own behind.
    std::string args;
    args.reserve(160);
    args.append(R"({"email":"ada@example.com","password":")").append(c.password).append(R"("})");
    EXPECT_EQ(world.call(c.command, std::move(args)).json, "\"unavailable\"");
    // The answer comes from inside the task: its frame, with the arguments, goes just after.
    world.settle_workers();
    EXPECT_GT(watch.released(), 0u);
    EXPECT_EQ(watch.unwiped(), 0u) << "a released buffer still held the password";
  }
}

}  // namespace
}  // namespace orlume::native
