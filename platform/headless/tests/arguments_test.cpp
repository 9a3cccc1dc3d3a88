/*
 * Checks how one named argument is read from a call into a C++ type, and the exact error text when
 * that fails. Each test builds an Invocation by hand from JSON text, bypassing dispatch and the
 * permission check, and passes it to read_argument. The fixture is there to supply the App that an
 * Invocation needs.
 */
#include "orlume/platform/arguments.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "headless_app.hpp"
#include "orlume/core/json/parse.hpp"

namespace orlume::platform {
namespace {

// The call gets an empty Reply, as these tests read arguments and never answer.
Invocation call_with(test::HeadlessApp& fixture, std::string command, std::string_view args) {
  auto parsed = json::parse(args);
  // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. Text that does
  // not parse marks the test as failed and goes on with a default JSON value.
  EXPECT_TRUE(parsed.has_value()) << args;
  return Invocation{*fixture.app, std::move(command), parsed ? *parsed : json::Value(),
                    Caller{"main", "main", test::kPage, 0}, Reply()};
}

// GoogleTest constructs this anew for each test, so no application is shared between them.
struct ArgumentsTest : ::testing::Test {
  test::HeadlessApp fixture{test::allow_all(Builder())};
};

TEST_F(ArgumentsTest, MissingRequiredKeyNamesTheKeyAndTheCommandTwice) {
  auto call = call_with(fixture, "desktop_game_link", "{}");
  auto read = read_argument<std::string>(call, "game");
  // Stops here on an unexpected success, before error() is asked of a result that holds a value.
  ASSERT_FALSE(read.has_value());
  EXPECT_EQ(read.error().text,
            "invalid args `game` for command `desktop_game_link`: command desktop_game_link missing required "
            "key game");
}

TEST_F(ArgumentsTest, ValuesOfTheWrongFormCarryTheReadersMessage) {
  struct Case {
    const char* args;
    const char* text;
  } cases[] = {
      {R"({"game":5})", "invalid args `game` for command `c`: invalid type: integer `5`, expected a string"},
      {R"({"game":null})", "invalid args `game` for command `c`: invalid type: null, expected a string"},
      {R"({"game":["x"]})", "invalid args `game` for command `c`: invalid type: sequence, expected a string"},
  };
  // The command is named c, so the expected texts also show that the message takes the name from
  // the call.
  for (const auto& c : cases) {
    auto call = call_with(fixture, "c", c.args);
    auto read = read_argument<std::string>(call, "game");
    ASSERT_FALSE(read.has_value()) << c.args;
    EXPECT_EQ(read.error().text, c.text) << c.args;
  }
}

// Leaving the key out and sending null both succeed with an empty optional, so a caller cannot
// tell the two apart through this type.
TEST_F(ArgumentsTest, OptionalValuesReadMissingAndNullAsNone) {
  for (const char* args : {"{}", R"({"theme":null})"}) {
    auto call = call_with(fixture, "c", args);
    auto read = read_argument<std::optional<std::string>>(call, "theme");
    ASSERT_TRUE(read.has_value()) << args;
    EXPECT_FALSE(read->has_value()) << args;
  }
  auto call = call_with(fixture, "c", R"({"theme":"dark"})");
  EXPECT_EQ(read_argument<std::optional<std::string>>(call, "theme").value(),
            std::optional<std::string>("dark"));
  // Optional covers absence only: a value of the wrong type is still an error, not none.
  auto wrong = call_with(fixture, "c", R"({"theme":1})");
  EXPECT_FALSE(read_argument<std::optional<std::string>>(wrong, "theme").has_value());
}

TEST_F(ArgumentsTest, JsonValuesAreTakenUnreadAndNullCountsAsAValue) {
  // 18446744073709551615 is 2^64 - 1, the largest uint64. A double holds integers exactly only up
  // to 2^53, so a reader that went through one would change it.
  auto call = call_with(fixture, "c", R"({"destination":null,"n":18446744073709551615})");
  auto destination = read_argument<json::Value>(call, "destination");
  // Unlike with an optional, the null is itself the value here: the read succeeds and yields a
  // JSON null.
  ASSERT_TRUE(destination.has_value());
  EXPECT_TRUE(destination->is_null());
  EXPECT_EQ(read_argument<std::uint64_t>(call, "n").value(), UINT64_MAX);
}

TEST_F(ArgumentsTest, ArgumentsThatAreNoObjectHaveNoKeys) {
  // An array gets the same error as an object without the key, not a complaint about its type.
  auto call = call_with(fixture, "c", "[1]");
  EXPECT_EQ(read_argument<bool>(call, "flag").error().text,
            "invalid args `flag` for command `c`: command c missing required key flag");
}

// Only the prefix followed by a whole number is accepted: "__CHANNEL__:7" gives id 7. No digits, a
// trailing letter, a missing prefix or a bare number all fail.
TEST_F(ArgumentsTest, ChannelsAreReadFromTheBridgeForm) {
  struct Case {
    const char* args;
    bool ok;
  } cases[] = {
      {R"({"onStatus":"__CHANNEL__:7"})", true},
      {R"({"onStatus":"__CHANNEL__:"})", false},
      {R"({"onStatus":"__CHANNEL__:7x"})", false},
      {R"({"onStatus":"7"})", false},
      {R"({"onStatus":7})", false},
  };
  for (const auto& c : cases) {
    auto call = call_with(fixture, "desktop_connect", c.args);
    auto read = read_argument<Channel>(call, "onStatus");
    EXPECT_EQ(read.has_value(), c.ok) << c.args;
    if (read) {
      EXPECT_EQ(read->id(), 7u);
    } else {
      // Compares the start alone, which leaves the reader's reason after the colon open.
      EXPECT_TRUE(read.error().text.starts_with("invalid args `onStatus` for command `desktop_connect`: "));
    }
  }
}

}  // namespace
}  // namespace orlume::platform
