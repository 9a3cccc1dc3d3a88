// Request bodies byte for byte: every command kind, and the absent-member rules.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "orlume/core/json/record.hpp"
#include "orlume/protocol/request.hpp"

namespace orlume::protocol {
namespace {

// A comments query as the page sends it.
catalog::CommentsQuery query(std::string_view text) {
  // Goes through the JSON reader instead of setting members, so a test can hand in any text form
  // the reader accepts, an array as well as an object.
  auto read = json::read_text<catalog::CommentsQuery>(text);
  if (!read) {
    ADD_FAILURE() << "bad query in test: " << text;
    // ADD_FAILURE marks the test as failed but does not stop it, so a value still has to be
    // returned; the default query only lets the row run on to its comparison.
    return {};
  }
  return std::move(*read);
}

// Tokens are made through a call that can refuse the text. A refusal fails the test without ending
// it, and a default token stands in so that the row can still be built.
auth::CaptchaToken token(std::string text) {
  auto made = auth::CaptchaToken::make(std::move(text));
  if (!made) ADD_FAILURE() << "bad token in test";
  return made ? std::move(*made) : auth::CaptchaToken{};
}

// An attempt id as the daemon may send it; always written lower-case.
auth::PasswordAttemptId attempt(std::string_view text) {
  auto id = auth::PasswordAttemptId::parse(text);
  if (!id) ADD_FAILURE() << "bad attempt id in test: " << text;
  // A text that does not parse has already failed the test above; the default id only keeps the
  // function returning a value.
  return id.value_or(auth::PasswordAttemptId{});
}

// Gives the exact text sent for one command. The rows never set a version: make_request supplies
// the 16 seen in each expected body, so a new protocol version means changing the expected bodies
// too.
std::string body_of(Command command) {
  std::string out;
  Result<void, json::WriteError> written = write_request_body(out, make_request(std::move(command)));
  // A write error is returned as text instead of being asserted here. It can never equal an
  // expected body, since those start with a brace, so the comparison fails and prints the reason.
  if (!written) return "write failed: " + written.error().text;
  return out;
}

// One row: a label for failure messages, a way to build the command, and the full body expected
// for it. The two views do not own their text, so they must point at something that outlives the
// row, as the string literals used here do.
struct BodyCase {
  std::string_view name;
  // A function rather than a finished command. A braced list copies its elements into the vector,
  // and copying a function does not ask the command itself to be copyable. It also gives a new
  // command on each call, which matters because body_of consumes the one it is given.
  std::function<Command()> command;
  std::string_view body;
};

void expect_bodies(const std::vector<BodyCase>& cases) {
  for (const BodyCase& c : cases) {
    // Adds the row's name to any failure inside this pass of the loop, including one raised while
    // the command is being built by query, token or attempt.
    SCOPED_TRACE(c.name);
    // A non-fatal check, so one wrong body does not hide the results of the rows after it. The
    // comparison is on raw text: member order, spacing and null against left out all count, even
    // where two texts would mean the same JSON.
    EXPECT_EQ(body_of(c.command()), c.body);
  }
}

// Rows stand in the order of the command kinds, which is checked before any body is compared. A
// kind without members is written as a bare string, such as "status"; a kind with members becomes
// an object whose single key is the kind's name. A new kind needs a row here at the same position
// it has in the variant.
TEST(RequestBody, EveryCommandKindIsWrittenInItsWireForm) {
  const std::vector<BodyCase> cases{
      {"mod",
       [] {
         // An action is an object with its own kind member first and its other members beside it,
         // unlike the command around it, which uses its name as the key.
         return Command{command::Mod{
             .action = mods::action::InstallPrerequisite{mods::platform::SteamGame::source_sdk}}};
       },
       R"({"version":16,"command":{"mod":{"action":{"kind":"install_prerequisite","game":"source_sdk"}}}})"},
      {"status", [] { return Command{command::Status{}}; }, R"({"version":16,"command":"status"})"},
      {"watch", [] { return Command{command::Watch{}}; }, R"({"version":16,"command":"watch"})"},
      {"shutdown", [] { return Command{command::Shutdown{}}; }, R"({"version":16,"command":"shutdown"})"},
      {"account_watch", [] { return Command{command::AccountWatch{}}; },
       R"({"version":16,"command":"account_watch"})"},
      {"library_watch", [] { return Command{command::LibraryWatch{}}; },
       R"({"version":16,"command":"library_watch"})"},
      {"library_manage",
       [] { return Command{command::LibraryManage{.action = library::manage::ClearCache{}}}; },
       R"({"version":16,"command":{"library_manage":{"action":{"kind":"clear_cache"}}}})"},
      {"install",
       [] {
         return Command{command::Install{.game_id = "g-1", .title = "Tiny Tower", .artwork = "art/tiny.png"}};
       },
       R"({"version":16,"command":{"install":{"game_id":"g-1","title":"Tiny Tower","artwork":"art/tiny.png"}}})"},
      {"download",
       [] { return Command{command::Download{.game_id = "g-1", .action = library::Action::prioritize}}; },
       R"({"version":16,"command":{"download":{"game_id":"g-1","action":"prioritize"}}})"},
      {"private_version_redeem",
       [] {
         // The body carries the secret's real text, so this row would fail if the writer put a
         // mask in its place.
         return Command{command::PrivateVersionRedeem{.player_id = "p-1", .invitation = Secret("inv-token")}};
       },
       R"({"version":16,"command":{"private_version_redeem":{"player_id":"p-1","invitation":"inv-token"}}})"},
      {"private_install",
       [] {
         using namespace std::chrono;
         // The version's members are written in camel case, while player_id around it keeps its
         // underscore. No minimum age is set, and it is written as null instead of being left out.
         // The expiry is a whole day, so 1 January 2030 comes out as midnight with a Z and no
         // fraction of a second.
         auth::private_versions::Version version{.environment_id = "env_production",
                                                 .game_id = "g-1",
                                                 .release_id = "r-1",
                                                 .game_name = "G",
                                                 .creator_id = "c-1",
                                                 .targets = {{.platform = "macos", .version = "1.0"}},
                                                 .expires_at = UtcTime{sys_days{year{2030} / 1 / 1}}};
         // The local version is moved into the command; a later call of the same function builds
         // its own, so the row can be run twice.
         return Command{command::PrivateInstall{.player_id = "p-1", .version = std::move(version)}};
       },
       R"({"version":16,"command":{"private_install":{"player_id":"p-1","version":{"environmentId":"env_production","gameId":"g-1","releaseId":"r-1","gameName":"G","creatorId":"c-1","minimumAge":null,"targets":[{"platform":"macos","version":"1.0"}],"expiresAt":"2030-01-01T00:00:00Z"}}}})"},
      {"private_download",
       [] {
         return Command{command::PrivateDownload{
             .player_id = "p-1", .game_id = "g-1", .release_id = "r-9", .action = library::Action::repair}};
       },
       R"({"version":16,"command":{"private_download":{"player_id":"p-1","game_id":"g-1","release_id":"r-9","action":"repair"}}})"},
      {"auth_begin", [] { return Command{command::AuthBegin{.provider = auth::SignInProvider::google}}; },
       R"({"version":16,"command":{"auth_begin":{"provider":"google"}}})"},
      {"auth_password_begin", [] { return Command{command::AuthPasswordBegin{}}; },
       R"({"version":16,"command":"auth_password_begin"})"},
      {"auth_password",
       [] {
         // The attempt id goes in with upper-case letters and the expected body has them in lower
         // case, so the row checks that change along with the order of the members.
         return Command{command::AuthPassword{.email = "ada@example.com",
                                              .password = auth::Password{Secret("hunter2")},
                                              .captcha_token = token("cap-tok"),
                                              .attempt = attempt("0F8FAD5B-D9CB-469F-A165-70867728950E")}};
       },
       R"({"version":16,"command":{"auth_password":{"email":"ada@example.com","password":"hunter2","captcha_token":"cap-tok","attempt":"0f8fad5b-d9cb-469f-a165-70867728950e"}}})"},
      {"auth_sign_up",
       [] {
         // Same members and values as the password sign-in row; only the key around them differs,
         // so a mix-up of the two kinds shows up in the body.
         return Command{command::AuthSignUp{.email = "ada@example.com",
                                            .password = auth::Password{Secret("hunter2")},
                                            .captcha_token = token("cap-tok"),
                                            .attempt = attempt("0F8FAD5B-D9CB-469F-A165-70867728950E")}};
       },
       R"({"version":16,"command":{"auth_sign_up":{"email":"ada@example.com","password":"hunter2","captcha_token":"cap-tok","attempt":"0f8fad5b-d9cb-469f-a165-70867728950e"}}})"},
      {"auth_reset_password",
       [] {
         // A reset carries no password, and the body has no password member at all, not even a
         // null one.
         return Command{
             command::AuthResetPassword{.email = "ada@example.com",
                                        .captcha_token = token("cap-tok"),
                                        .attempt = attempt("0F8FAD5B-D9CB-469F-A165-70867728950E")}};
       },
       R"({"version":16,"command":{"auth_reset_password":{"email":"ada@example.com","captcha_token":"cap-tok","attempt":"0f8fad5b-d9cb-469f-a165-70867728950e"}}})"},
      {"auth_password_cancel",
       [] {
         // The attempt here is a textual id written in quotes, whereas auth_cancel in the next row
         // has a member of the same name that is a plain number.
         return Command{
             command::AuthPasswordCancel{.attempt = attempt("0F8FAD5B-D9CB-469F-A165-70867728950E")}};
       },
       R"({"version":16,"command":{"auth_password_cancel":{"attempt":"0f8fad5b-d9cb-469f-a165-70867728950e"}}})"},
      {"auth_cancel", [] { return Command{command::AuthCancel{.attempt = 7}}; },
       R"({"version":16,"command":{"auth_cancel":{"attempt":7}}})"},
      {"auth_logout", [] { return Command{command::AuthLogout{}}; },
       R"({"version":16,"command":"auth_logout"})"},
      {"auth_logout_everywhere", [] { return Command{command::AuthLogoutEverywhere{}}; },
       R"({"version":16,"command":"auth_logout_everywhere"})"},
      {"onboarding",
       [] {
         // The profile is filled by position: the first value becomes displayName and the second
         // expectedVersion. Reordering the members of the struct would change what this row
         // builds.
         return Command{
             command::Onboarding{.player_id = "p-1", .action = auth::onboarding::UpdateProfile{"Ada", 3}}};
       },
       R"({"version":16,"command":{"onboarding":{"player_id":"p-1","action":{"kind":"update_profile","displayName":"Ada","expectedVersion":3}}}})"},
      {"sparks",
       [] { return Command{command::Sparks{.player_id = "p-1", .action = auth::sparks::Buy{"pack-1"}}}; },
       R"({"version":16,"command":{"sparks":{"player_id":"p-1","action":{"kind":"buy","packId":"pack-1"}}}})"},
      {"game_purchase",
       [] {
         // An action without members is still an object holding its kind; the bare string form
         // applies to commands only.
         return Command{command::GamePurchase{
             .player_id = "p-1", .game_id = "g-1", .action = auth::game_sales::Resume{}}};
       },
       R"({"version":16,"command":{"game_purchase":{"player_id":"p-1","game_id":"g-1","action":{"kind":"resume"}}}})"},
      {"item_purchase",
       [] {
         // No expected price in sparks is given, and the member is written as null, so the reader
         // of the body can see that none was stated.
         return Command{command::ItemPurchase{
             .player_id = "p-1", .action = auth::items::Review{.game_id = "g-1", .offer_id = "o-1"}}};
       },
       R"({"version":16,"command":{"item_purchase":{"player_id":"p-1","action":{"kind":"review","gameId":"g-1","offerId":"o-1","expectedSparks":null}}}})"},
      {"bundle_price",
       [] { return Command{command::BundlePrice{.player_id = "p-1", .game_id = "g-1", .key = "bundle-a"}}; },
       R"({"version":16,"command":{"bundle_price":{"player_id":"p-1","game_id":"g-1","key":"bundle-a"}}})"},
      {"owned_items", [] { return Command{command::OwnedItems{.player_id = "p-1", .game_id = "g-1"}}; },
       R"({"version":16,"command":{"owned_items":{"player_id":"p-1","game_id":"g-1"}}})"},
      {"catalog",
       [] { return Command{command::Catalog{.cursor = "c-2", .shelf = catalog::Shelf::discounted}}; },
       R"({"version":16,"command":{"catalog":{"cursor":"c-2","shelf":"discounted"}}})"},
      {"artwork", [] { return Command{command::Artwork{.path = "covers/a.webp"}}; },
       R"({"version":16,"command":{"artwork":{"path":"covers/a.webp"}}})"},
      {"game_detail", [] { return Command{command::GameDetail{.game = "g-7", .player_id = "p-1"}}; },
       R"({"version":16,"command":{"game_detail":{"game":"g-7","player_id":"p-1"}}})"},
      {"ideas",
       [] { return Command{command::Ideas{.query = catalog::IdeaList{.sort = catalog::IdeaSort::newest}}}; },
       R"({"version":16,"command":{"ideas":{"query":{"kind":"list","sort":"new","status":null,"cursor":null}}}})"},
      {"game_comments",
       [] {
         // The query is given as an array, read by position: its one element becomes sort, and
         // cursor and parent stay empty. It is written back as an object with names, with null for
         // those two.
         return Command{
             command::GameComments{.game = "g-7", .query = query(R"(["top"])"), .player_id = "p-1"}};
       },
       R"({"version":16,"command":{"game_comments":{"game":"g-7","query":{"sort":"top","cursor":null,"parent":null},"player_id":"p-1"}}})"},
      {"game_updates",
       [] { return Command{command::GameUpdates{.game = "g-7", .cursor = "c-2", .player_id = "p-1"}}; },
       R"({"version":16,"command":{"game_updates":{"game":"g-7","cursor":"c-2","player_id":"p-1"}}})"},
      {"store_items",
       [] { return Command{command::StoreItems{.cursor = "c-2", .game = "g-7", .player_id = "p-1"}}; },
       R"({"version":16,"command":{"store_items":{"cursor":"c-2","game":"g-7","player_id":"p-1"}}})"},
      {"remix", [] { return Command{command::Remix{.player_id = "p-1", .game_id = "g-1"}}; },
       R"({"version":16,"command":{"remix":{"player_id":"p-1","game_id":"g-1"}}})"},
      {"web_game", [] { return Command{command::WebGame{.player_id = "p-1", .game_id = "g-1"}}; },
       R"({"version":16,"command":{"web_game":{"player_id":"p-1","game_id":"g-1"}}})"},
      {"game_page",
       [] {
         return Command{command::GamePage{
             .player_id = "p-1", .game_id = "g-1", .action = auth::game_page::Like{.liked = true}}};
       },
       R"({"version":16,"command":{"game_page":{"player_id":"p-1","game_id":"g-1","action":{"kind":"like","liked":true}}}})"},
      {"idea",
       [] {
         // Claiming without naming a game writes gameId as null; the member is not dropped.
         return Command{command::Idea{.player_id = "p-1", .idea_id = "i-3", .action = auth::ideas::Claim{}}};
       },
       R"({"version":16,"command":{"idea":{"player_id":"p-1","idea_id":"i-3","action":{"kind":"claim","gameId":null}}}})"},
      {"idea_board",
       [] {
         return Command{command::IdeaBoard{
             .player_id = "p-1", .action = auth::ideas::Mine{.list = auth::ideas::MineList::likes}}};
       },
       R"({"version":16,"command":{"idea_board":{"player_id":"p-1","action":{"kind":"mine","list":"likes","cursor":null}}}})"},
      {"saved_games", [] { return Command{command::SavedGames{.player_id = "p-1"}}; },
       R"({"version":16,"command":{"saved_games":{"player_id":"p-1"}}})"},
      {"settings",
       [] {
         // Filled by position as language, contentRegion and expectedVersion. The 7 is the version
         // of the stored settings and has nothing to do with the protocol version at the front of
         // the body.
         return Command{command::Settings{.player_id = "p-1",
                                          .action = auth::settings::SavePreferences{"", "europe", 7}}};
       },
       R"({"version":16,"command":{"settings":{"player_id":"p-1","action":{"kind":"save_preferences","language":"","contentRegion":"europe","expectedVersion":7}}}})"},
      {"front_page", [] { return Command{command::FrontPage{.player_id = "p-1"}}; },
       R"({"version":16,"command":{"front_page":{"player_id":"p-1"}}})"},
      {"store_events",
       [] {
         using namespace auth::store_events;
         // The first event has no row and its body leaves the member out, while the second writes
         // "row":"r-1". The events keep the order in which they were given.
         return Command{command::StoreEvents{
             .player_id = "p-1",
             .events = {
                 {.action = Action::view, .game_id = "g-1", .surface = Surface::browse},
                 {.action = Action::open, .game_id = "g-2", .surface = Surface::front_page, .row = "r-1"}}}};
       },
       R"({"version":16,"command":{"store_events":{"player_id":"p-1","events":[{"action":"view","gameId":"g-1","surface":"browse"},{"action":"open","gameId":"g-2","surface":"front_page","row":"r-1"}]}}})"},
      {"discovery",
       [] { return Command{command::Discovery{.player_id = "p-1", .action = auth::game_page::Start{}}}; },
       R"({"version":16,"command":{"discovery":{"player_id":"p-1","action":{"kind":"start"}}}})"},
      {"referrals",
       [] {
         return Command{command::Referrals{.player_id = "p-1", .action = auth::referrals::Invite{"a@b.c"}}};
       },
       R"({"version":16,"command":{"referrals":{"player_id":"p-1","action":{"kind":"invite","email":"a@b.c"}}}})"},
      {"passport", [] { return Command{command::Passport{.player_id = "p-1", .cursor = "c-2"}}; },
       R"({"version":16,"command":{"passport":{"player_id":"p-1","cursor":"c-2"}}})"},
      {"purchases",
       [] { return Command{command::Purchases{.player_id = "p-1", .action = auth::purchases::PageAsked{}}}; },
       R"({"version":16,"command":{"purchases":{"player_id":"p-1","action":{"kind":"page","cursor":null}}}})"},
      {"passport_artwork",
       [] {
         return Command{
             command::PassportArtwork{.url = "https://cdn.example.com/p.png", .digest = "sha256-ab"}};
       },
       R"({"version":16,"command":{"passport_artwork":{"url":"https://cdn.example.com/p.png","digest":"sha256-ab"}}})"},
      {"assistant",
       [] {
         return Command{
             command::Assistant{.player_id = "p-1", .action = orlume::auth::assistant::action::Status{}}};
       },
       R"({"version":16,"command":{"assistant":{"player_id":"p-1","action":{"kind":"status"}}}})"},
      {"assistant_turn",
       [] {
         // The turn sets no context, and the body shows an empty object for it, neither null nor
         // left out.
         return Command{command::AssistantTurn{
             .player_id = "p-1", .turn = {.message = "hi", .consent_version = "v1", .key = "k-1"}}};
       },
       R"({"version":16,"command":{"assistant_turn":{"player_id":"p-1","turn":{"message":"hi","consentVersion":"v1","context":{},"key":"k-1"}}}})"},
      {"social_watch", [] { return Command{command::SocialWatch{}}; },
       R"({"version":16,"command":"social_watch"})"},
      {"social",
       [] {
         return Command{
             command::Social{.player_id = "p-1", .action = orlume::auth::social::action::Refresh{}}};
       },
       R"({"version":16,"command":{"social":{"player_id":"p-1","action":{"kind":"refresh"}}}})"},
      {"game_checkout_watch", [] { return Command{command::GameCheckoutWatch{}}; },
       R"({"version":16,"command":"game_checkout_watch"})"},
      {"game_checkout",
       [] {
         // Two versions appear in this body: 16 belongs to the request and 2 to the prompt being
         // confirmed.
         return Command{command::GameCheckout{
             .player_id = "p-1",
             .action = orlume::auth::game_checkout::Confirm{.prompt_id = "gp-1", .version = 2}}};
       },
       R"({"version":16,"command":{"game_checkout":{"player_id":"p-1","action":{"kind":"confirm","promptId":"gp-1","version":2}}}})"},
  };
  // There are 54 rows: 10 kinds without members and 44 with them, the same 44 that the records
  // test counts. The check is fatal, so with a row too few or too many neither the order nor the
  // bodies are looked at.
  ASSERT_EQ(cases.size(), std::variant_size_v<Command::variant>);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // Row i must build the kind with index i, so mod is 0 and game_checkout is 53. Together with
    // the size check this means that each kind has exactly one row: a repeated kind would give the
    // wrong index at one of its places.
    EXPECT_EQ(cases[i].command().index(), i) << "the table follows the order of the kinds";
  }
  expect_bodies(cases);
}

// Whether an empty member becomes null or disappears is settled per member, not by its type or
// name. In catalog the cursor is written as null but the shelf is left out. An empty player_id is
// left out of game_detail, game_comments, game_updates and store_items, yet is null in front_page
// and store_events. An empty event list is written as [].
TEST(RequestBody, AbsentMembersAreWrittenAsNullOrLeftOutMemberByMember) {
  // The largest attempt, 18446744073709551615, is the top of the unsigned 64-bit range. Its digits
  // must all come out, which a detour through a double would not manage, since that holds only 53
  // bits exactly.
  expect_bodies({
      {"catalog with neither cursor nor shelf", [] { return Command{command::Catalog{}}; },
       R"({"version":16,"command":{"catalog":{"cursor":null}}})"},
      {"catalog with only a shelf",
       [] { return Command{command::Catalog{.shelf = catalog::Shelf::under_ten}}; },
       R"({"version":16,"command":{"catalog":{"cursor":null,"shelf":"under_ten"}}})"},
      {"store_items with none of its members", [] { return Command{command::StoreItems{}}; },
       R"({"version":16,"command":{"store_items":{"cursor":null}}})"},
      {"store_items with a player but no game",
       [] { return Command{command::StoreItems{.player_id = "p-1"}}; },
       R"({"version":16,"command":{"store_items":{"cursor":null,"player_id":"p-1"}}})"},
      {"game_detail without a player", [] { return Command{command::GameDetail{.game = "g-7"}}; },
       R"({"version":16,"command":{"game_detail":{"game":"g-7"}}})"},
      {"game_comments without a player",
       [] { return Command{command::GameComments{.game = "g-7", .query = query(R"({"sort":"new"})")}}; },
       R"({"version":16,"command":{"game_comments":{"game":"g-7","query":{"sort":"new","cursor":null,"parent":null}}}})"},
      {"game_updates without a player or cursor", [] { return Command{command::GameUpdates{.game = "g-7"}}; },
       R"({"version":16,"command":{"game_updates":{"game":"g-7","cursor":null}}})"},
      {"front_page without a player", [] { return Command{command::FrontPage{}}; },
       R"({"version":16,"command":{"front_page":{"player_id":null}}})"},
      {"store_events without a player or events", [] { return Command{command::StoreEvents{}}; },
       R"({"version":16,"command":{"store_events":{"player_id":null,"events":[]}}})"},
      {"install without artwork",
       [] { return Command{command::Install{.game_id = "g-1", .title = "Tiny Tower"}}; },
       R"({"version":16,"command":{"install":{"game_id":"g-1","title":"Tiny Tower","artwork":null}}})"},
      {"auth_cancel without an attempt", [] { return Command{command::AuthCancel{}}; },
       R"({"version":16,"command":{"auth_cancel":{"attempt":null}}})"},
      {"auth_cancel with the largest attempt",
       [] { return Command{command::AuthCancel{.attempt = 18446744073709551615u}}; },
       R"({"version":16,"command":{"auth_cancel":{"attempt":18446744073709551615}}})"},
      {"passport without a cursor", [] { return Command{command::Passport{.player_id = "p-1"}}; },
       R"({"version":16,"command":{"passport":{"player_id":"p-1","cursor":null}}})"},
  });
}

TEST(RequestBody, TextsAreEscapedAndNonAsciiStaysUtf8) {
  expect_bodies({
      {"quotation mark, reverse solidus, line feed and non-ASCII",
       [] { return Command{command::Artwork{.path = "a\"b\\c\nd\u00e9\u6f22"}}; },
       "{\"version\":16,\"command\":{\"artwork\":{\"path\":\"a\\\"b\\\\c\\nd\u00e9\u6f22\"}}}"},
      {"empty texts are written as they are",
       [] { return Command{command::Remix{.player_id = "", .game_id = ""}}; },
       R"({"version":16,"command":{"remix":{"player_id":"","game_id":""}}})"},
  });
}

TEST(RequestBody, TextThatIsNotUtf8FailsToWriteInsteadOfSendingGarbage) {
  std::string out;
  // The bytes 0xff and 0xfe occur in no valid UTF-8 text, so this path cannot be written as a JSON
  // string.
  const Result<void, json::WriteError> written =
      write_request_body(out, make_request(command::Artwork{.path = std::string("\xff\xfe")}));
  // Only the failure is checked. What the buffer holds afterwards is left open, so callers should
  // look at the result before using the text.
  EXPECT_FALSE(written.has_value());
}

TEST(RequestBody, TheBodyIsAppendedAfterWhatTheBufferAlreadyHolds) {
  std::string out = "head";
  // The writer adds to the buffer without clearing it, so a caller that reuses one must empty it
  // first; body_of starts from a new string for each command.
  ASSERT_TRUE(write_request_body(out, make_request(command::Watch{})).has_value());
  EXPECT_EQ(out, R"(head{"version":16,"command":"watch"})");
}

}  // namespace
}  // namespace orlume::protocol
