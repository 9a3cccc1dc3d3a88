// The deadlines and body caps the kinds declare, checked against the grouping they follow.

#include "orlume/protocol/limits.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/record.hpp"

namespace orlume::protocol {
namespace {

using std::chrono::seconds;

// Kinds are grouped here by name, apart from the table under test, so a changed deadline must be
// changed in both places. A name in none of the groups gets 60 seconds: install does, while
// catalog gets 12.
seconds expected_deadline(std::string_view kind) {
  static const std::set<std::string_view> twelve{"catalog", "artwork", "game_comments", "store_items",
                                                 "passport_artwork"};
  static const std::set<std::string_view> twenty_two{"game_detail", "ideas", "game_updates"};
  static const std::set<std::string_view> two{
      "mod",           "status",        "shutdown",     "assistant_turn",     "watch",
      "account_watch", "library_watch", "social_watch", "game_checkout_watch"};
  if (twelve.contains(kind)) return seconds{12};
  if (twenty_two.contains(kind)) return seconds{22};
  if (kind == "remix") return seconds{77};
  if (two.contains(kind)) return seconds{2};
  return seconds{60};
}

// Works like expected_deadline, with 4096 bytes for a name in neither set. The idea_board entry is
// its cap in the table, which request_limit passes over for an image.
std::size_t expected_limit(std::string_view kind) {
  static const std::set<std::string_view> password{"auth_password", "auth_sign_up", "auth_reset_password"};
  static const std::set<std::string_view> larger{"idea",           "store_events", "assistant",
                                                 "assistant_turn", "social",       "idea_board"};
  if (password.contains(kind)) return 8'192;
  if (larger.contains(kind)) return 32'768;
  return 4'096;
}

// kind_of uses a variant index as a row number, so both lists need the same order and not just the
// same names. The size checks are ASSERTs because the loop indexes both lists by one counter.
TEST(CommandLimits, EveryKindIsNamedOnTheWireAsItDeclares) {
  const auto& names = json::description<Command>.names;
  ASSERT_EQ(names.size(), 54u);
  ASSERT_EQ(COMMAND_KINDS.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(COMMAND_KINDS[i].name, names[i]) << i;
}

// A new kind that needs other values than 60 seconds and 4096 bytes fails here until its name
// joins the matching group above.
TEST(CommandLimits, EveryKindHasItsDeadlineAndBodyCap) {
  for (const CommandKind& kind : COMMAND_KINDS) {
    SCOPED_TRACE(kind.name);
    EXPECT_EQ(kind.deadline, expected_deadline(kind.name));
    EXPECT_EQ(kind.body_cap, expected_limit(kind.name));
  }
}

TEST(CommandLimits, TheConstantsHaveTheirValues) {
  EXPECT_EQ(VERSION, 16u);
  EXPECT_EQ(MAX_RESPONSE_FRAME, 6'291'456u);
  EXPECT_EQ(IMAGE_UPLOAD_REQUEST_LIMIT, 7'344'128u);
}

TEST(CommandLimits, AnIdeaBoardImageUploadMayBeLargerThanOtherBoardActions) {
  namespace board = auth::ideas;
  // Wraps the action in a command, since request_limit looks first at the command's kind and then
  // at the action inside it.
  const auto limit = [](board::BoardAction action) {
    return request_limit(command::IdeaBoard{.player_id = "p-1", .action = std::move(action)});
  };
  // The image data is four characters long: the type of the action raises the limit, not the size
  // of its content.
  EXPECT_EQ(limit(board::Image{.content_type = "image/png", .data = "AAAA"}), 7'344'128u);
  EXPECT_EQ(limit(board::Post{.title = "t", .body = "b", .tags = {}, .image_ids = {}, .key = "k"}), 32'768u);
  EXPECT_EQ(limit(board::Mine{}), 32'768u);
  EXPECT_EQ(limit(board::Candidates{.idea_id = "i"}), 32'768u);
}

// Default-built commands are enough, because the lookup goes by the alternative held and not by
// its members.
TEST(CommandLimits, CommandValuesPickTheRowOfTheirKind) {
  EXPECT_EQ(deadline(command::Catalog{}), seconds{12});
  EXPECT_EQ(deadline(command::Remix{}), seconds{77});
  EXPECT_EQ(deadline(command::Watch{}), seconds{2});
  EXPECT_EQ(deadline(command::Install{}), seconds{60});
  EXPECT_EQ(request_limit(command::Install{}), 4'096u);
  EXPECT_EQ(request_limit(command::AuthSignUp{}), 8'192u);
  EXPECT_EQ(request_limit(command::StoreEvents{}), 32'768u);
  EXPECT_EQ(kind_of(command::GameCheckout{}).name, "game_checkout");
}

}  // namespace
}  // namespace orlume::protocol
