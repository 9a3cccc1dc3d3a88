// The game-page family: a game page's save, like and comment state, saved games, the discovery
// queue, the front page, store events and remix grants. Each fails with a game-page problem code.

#include "orlume/catalog/protocol.hpp"
#include "orlume/mods/protocol.hpp"
#include "orlume/native/catalog/commands.hpp"
#include "orlume/native/telemetry/analytics_setup.hpp"
#include "orlume/protocol/command.hpp"

namespace orlume::native::catalog {

namespace {

namespace kinds = orlume::catalog;
using Rejected = kinds::response::GamePageRejected;

// With no text given, otherwise keeps the default of Family; the shared Rejected type makes these
// families fail alike.
constexpr daemon::Family<kinds::response::GamePage, Rejected> GAME_PAGE{};
constexpr daemon::Family<kinds::response::SavedGames, Rejected> SAVED_GAMES{};
constexpr daemon::Family<kinds::response::Discovery, Rejected> DISCOVERY{};
constexpr daemon::Family<kinds::response::FrontPage, Rejected> FRONT_PAGE{};
constexpr daemon::Family<kinds::response::StoreEvents, Rejected> STORE_EVENTS{};
// The response type comes from mods, but the rejection is the game pages' own, so a remix fails in
// the same terms as the commands above.
constexpr daemon::Family<mods::response::Remix, Rejected> REMIX{};

// A save or like the daemon took, counted with the values the page asked for (not the snapshot's).
// Whatever analytics decides, the answer stays the snapshot.
void count_mark(const platform::App& app, const std::string& game_id, const game_page::Action& action) {
  // Builds one event from the game id and a flag named by key. Taking a save back is counted too:
  // a Save with saved false is recorded as game_saved with saved=false.
  const auto mark = [&](std::string_view event, std::string_view key, bool value) {
    analytics::with(app, [&](orlume::analytics::Analytics& state) {
      (void)state.record(event, {{"game_id", json::Value::string(game_id)},
                                 {std::string(key), json::Value::boolean(value)}});
    });
  };
  // The action holds one alternative at a time, so at most one of these two tests finds it; with
  // another kind of action both pointers are null and nothing is counted.
  if (const auto* save = std::get_if<game_page::Save>(&action)) mark("game_saved", "saved", save->saved);
  if (const auto* like = std::get_if<game_page::Like>(&action)) mark("game_liked", "liked", like->liked);
}

}  // namespace

async::awaitable<Result<game_page::Snapshot, PageError>> desktop_game_page(platform::App app,
                                                                           std::string player_id,
                                                                           std::string game_id,
                                                                           game_page::Action action) {
  // Both copies must be taken before the request is built: action and game_id are moved into the
  // command there, and count_mark needs their values after the reply.
  const game_page::Action asked = action;
  std::string counted_game = game_id;
  auto asking = daemon::request(GAME_PAGE, kinds::command::GamePage{.player_id = std::move(player_id),
                                                                    .game_id = std::move(game_id),
                                                                    .action = std::move(action)});
  auto reply = co_await std::move(asking);
  // A failed request leaves before the count, so a save the daemon refused is not recorded as one.
  if (!reply) co_return fail(std::move(reply).error());
  count_mark(app, counted_game, asked);
  co_return std::move(reply->page);
}

// Saved games and the discovery queue take a plain player id, while the front page and store
// events below also accept none.
async::awaitable<Result<game_page::SavedGames, PageError>> desktop_saved_games(std::string player_id) {
  return daemon::request_member(SAVED_GAMES, kinds::command::SavedGames{.player_id = std::move(player_id)},
                                &kinds::response::SavedGames::saved);
}

// The action is moved to the daemon without being looked at here, so a new kind of discovery
// action needs no change in this function.
async::awaitable<Result<game_page::Discovery, PageError>> desktop_discovery(
    std::string player_id, game_page::DiscoveryAction action) {
  return daemon::request_member(
      DISCOVERY, kinds::command::Discovery{.player_id = std::move(player_id), .action = std::move(action)},
      &kinds::response::Discovery::discovery);
}

async::awaitable<Result<orlume::auth::front_page::FrontPage, PageError>> desktop_front_page(
    std::optional<std::string> player_id) {
  return daemon::request_member(FRONT_PAGE, kinds::command::FrontPage{.player_id = std::move(player_id)},
                                &kinds::response::FrontPage::page);
}

// The events travel in one request and are answered together: the caller learns whether the
// request succeeded, not how each event fared.
async::awaitable<Result<void, PageError>> desktop_store_events(
    std::optional<std::string> player_id, std::vector<orlume::auth::store_events::Event> events) {
  auto asking = daemon::request(STORE_EVENTS, kinds::command::StoreEvents{.player_id = std::move(player_id),
                                                                          .events = std::move(events)});
  auto reply = co_await std::move(asking);
  if (!reply) co_return fail(std::move(reply).error());
  // The reply's content is not used; success is an empty result.
  co_return Result<void, PageError>{};
}

// A grant the page could not read answers as any other failure of the family.
async::awaitable<Result<mods::RemixGrant, PageError>> desktop_remix(std::string player_id,
                                                                    std::string game_id) {
  // The grant leaves the reply still as JSON, so reading it into a RemixGrant is a second step
  // that can fail after the daemon has answered well.
  auto asking = daemon::request_member(
      REMIX, mods::command::Remix{.player_id = std::move(player_id), .game_id = std::move(game_id)},
      &mods::response::Remix::grant);
  auto grant = co_await std::move(asking);
  if (!grant) co_return fail(std::move(grant).error());
  auto read = json::read<mods::RemixGrant>(*grant);
  // The text comes from the family itself, so this failure stays the same as the family's fallback
  // if that is ever changed.
  if (!read) co_return fail(PageError(REMIX.otherwise));
  co_return std::move(*read);
}

}  // namespace orlume::native::catalog
