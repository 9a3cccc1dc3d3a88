#pragma once
// The store's commands: each forwards the page's question as one control request and answers the
// daemon's record as read, or the way its family fails (a fixed sentence, or a game-page problem code).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/catalog/comments.hpp"
#include "orlume/catalog/detail.hpp"
#include "orlume/catalog/front_page.hpp"
#include "orlume/catalog/game_page.hpp"
#include "orlume/catalog/page.hpp"
#include "orlume/catalog/store_events.hpp"
#include "orlume/catalog/updates.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/core/result.hpp"
#include "orlume/mods/remix_grant.hpp"
#include "orlume/native/daemon/request.hpp"
#include "orlume/native/kit/desktop.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native::catalog {

// What an artwork read answers when it fails, the catalogue's and the passport's alike.
inline constexpr std::string_view ARTWORK_UNAVAILABLE = "Artwork unavailable";

using daemon::PageError;
namespace records = orlume::catalog;
namespace game_page = orlume::auth::game_page;

// ---- the catalogue and its artwork ----

async::awaitable<Result<records::Page, PageError>> desktop_catalog(std::optional<std::string> cursor,
                                                                   std::optional<records::Shelf> shelf);
// At most four artwork requests are with the daemon at once; the deadline runs from the permit.
async::awaitable<Result<std::string, PageError>> desktop_artwork(std::reference_wrapper<Desktop> desktop,
                                                                 std::string path);

// ---- one game's store page ----

async::awaitable<Result<records::Detail, PageError>> desktop_game_detail(
    std::string game, std::optional<std::string> player_id);
async::awaitable<Result<records::Comments, PageError>> desktop_game_comments(
    std::string game, records::CommentsQuery query, std::optional<std::string> player_id);
async::awaitable<Result<records::UpdateHistory, PageError>> desktop_game_updates(
    std::string game, std::optional<std::string> cursor, std::optional<std::string> player_id);

// ---- the player's store: the game-page family ----

// A save or like the daemon answers is also counted by product analytics (game_saved, game_liked).
async::awaitable<Result<game_page::Snapshot, PageError>> desktop_game_page(platform::App app,
                                                                           std::string player_id,
                                                                           std::string game_id,
                                                                           game_page::Action action);
async::awaitable<Result<game_page::SavedGames, PageError>> desktop_saved_games(std::string player_id);
async::awaitable<Result<game_page::Discovery, PageError>> desktop_discovery(
    std::string player_id, game_page::DiscoveryAction action);
async::awaitable<Result<orlume::auth::front_page::FrontPage, PageError>> desktop_front_page(
    std::optional<std::string> player_id);
async::awaitable<Result<void, PageError>> desktop_store_events(
    std::optional<std::string> player_id, std::vector<orlume::auth::store_events::Event> events);
// The grant is the daemon's, passed on unread.
async::awaitable<Result<mods::RemixGrant, PageError>> desktop_remix(std::string player_id,
                                                                    std::string game_id);

}  // namespace orlume::native::catalog
