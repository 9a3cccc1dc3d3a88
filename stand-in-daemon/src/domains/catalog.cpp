// The catalogue, store front and game pages: pages of the seeded catalogue and its artwork, game
// details, comments and updates, the player's saves, likes and comments, saved games, discovery
// queues, the front page, store events and remix grants. Cursors, paths, ids and queue ids from requests are
// looked up by equality among those handed out.

#include <fmt/chrono.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "../replies.hpp"
#include "artwork_image.hpp"
#include "catalog_store.hpp"
#include "domains.hpp"
#include "ideas_board.hpp"
#include "item_shop_world.hpp"
#include "orlume/catalog/protocol.hpp"
#include "orlume/library/protocol.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/mods/protocol.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {
namespace {

namespace kinds = orlume::catalog;
namespace marks = orlume::auth::game_page;
using catalog::Game;

constexpr std::string_view DATA = "catalog.json";
constexpr std::string_view LIBRARY_DATA = "library.json";  // the front page follows the library's computer
constexpr std::size_t PAGE_SIZE = 24;
constexpr std::size_t COMMENTS_PAGE = 5;
constexpr std::size_t UPDATES_PAGE = 3;
constexpr std::size_t QUEUE_LENGTH = 6;

const std::vector<Game>& catalogue(const Visit& visit) {
  static const std::vector<Game> none;
  const auto* seeded = visit.state() ? std::get_if<kinds::response::Catalog>(visit.state()) : nullptr;
  return seeded ? seeded->page.items : none;
}

const Game* game_named(const Visit& visit, const std::string& id_or_slug) {
  for (const Game& game : catalogue(visit)) {
    if (game.id == id_or_slug || game.slug == id_or_slug) return &game;
  }
  return nullptr;
}

protocol::Response game_page_rejected(marks::Problem problem) {
  return kinds::response::GamePageRejected{protocol::VERSION, problem};
}
protocol::Response sign_in_required() {
  return game_page_rejected(marks::Problem::sign_in_required);
}

// ---- paging: the cursor of each later page is handed out with the page before it ----

std::string cursor_at(const std::string& listing, std::size_t offset) {
  return listing + "/" + std::to_string(offset);
}

// The offset whose cursor this is, among the listing's; nullopt for a cursor never handed out.
std::optional<std::size_t> offset_of(const std::optional<std::string>& cursor, const std::string& listing,
                                     std::size_t size, std::size_t page) {
  if (!cursor) return 0;
  for (std::size_t offset = page; offset < size; offset += page) {
    if (cursor_at(listing, offset) == *cursor) return offset;
  }
  return std::nullopt;
}

template <typename T>
std::vector<T> slice(const std::vector<T>& items, std::size_t offset, std::size_t page) {
  const auto begin = items.begin() + static_cast<std::ptrdiff_t>(std::min(offset, items.size()));
  const auto end = items.begin() + static_cast<std::ptrdiff_t>(std::min(offset + page, items.size()));
  return {begin, end};
}

std::optional<std::string> next_cursor(const std::string& listing, std::size_t offset, std::size_t page,
                                       std::size_t size) {
  if (offset + page >= size) return std::nullopt;
  return cursor_at(listing, offset + page);
}

// ---- the catalogue and its artwork ----

bool on_shelf(const Game& game, kinds::Shelf shelf) {
  switch (shelf) {
    case kinds::Shelf::in_development:
      return game.in_development;
    case kinds::Shelf::discounted:
      return game.price && game.price->discount_percent > 0;
    case kinds::Shelf::under_ten:
      return game.price && game.price->final_minor < 1000;
  }
  return false;
}

Reply catalog_page(const protocol::Command& command, Visit& visit) {
  const auto& asked = std::get<kinds::command::Catalog>(command);
  std::vector<Game> games;
  for (const Game& game : catalogue(visit)) {
    if (asked.shelf ? on_shelf(game, *asked.shelf) : !game.in_development) games.push_back(game);
  }
  const std::string listing = "catalog/" + (asked.shelf ? json::write(*asked.shelf).value_or("") : "all");
  const auto offset = offset_of(asked.cursor, listing, games.size(), PAGE_SIZE);
  if (!offset) return answer(rejected(protocol::Problem::invalid_request));
  return answer(
      kinds::response::Catalog{protocol::VERSION,
                               {.items = slice(games, *offset, PAGE_SIZE),
                                .next_cursor = next_cursor(listing, *offset, PAGE_SIZE, games.size())}});
}

// Every artwork path the catalogue hands out.
bool handed_out(const Visit& visit, const std::string& path) {
  for (const Game& game : catalogue(visit)) {
    if (game.artwork == path) return true;
    for (const auto* art :
         {&game.art.key_art, &game.art.capsule_tall, &game.art.capsule_wide, &game.art.icon}) {
      if (*art && (*art)->path == path) return true;
    }
    if (std::ranges::find(game.screenshots, path) != game.screenshots.end()) return true;
    if (std::ranges::find(game.full_screenshots, path) != game.full_screenshots.end()) return true;
  }
  return false;
}

Reply artwork(const protocol::Command& command, Visit& visit) {
  const auto& asked = std::get<kinds::command::Artwork>(command);
  if (auto uploaded = idea_image(visit, asked.path))
    return answer(kinds::response::Artwork{protocol::VERSION, std::move(*uploaded)});
  if (!handed_out(visit, asked.path) && !shop_hands_out(visit.world(), asked.path))
    return answer(rejected(protocol::Problem::invalid_request));
  return answer(kinds::response::Artwork{protocol::VERSION, artwork_image(asked.path)});
}

// ---- one game's store page ----

Reply game_detail(const protocol::Command& command, Visit& visit) {
  const auto& asked = std::get<kinds::command::GameDetail>(command);
  const Game* game = game_named(visit, asked.game);
  if (game == nullptr) return answer(rejected(protocol::Problem::invalid_request));
  return answer(kinds::response::GameDetail{protocol::VERSION,
                                            CatalogStore::held_by_turn().detail(*game, catalogue(visit))});
}

Reply game_comments(const protocol::Command& command, Visit& visit) {
  const auto& asked = std::get<kinds::command::GameComments>(command);
  const Game* game = game_named(visit, asked.game);
  if (game == nullptr || asked.query.parent) return answer(rejected(protocol::Problem::invalid_request));
  std::vector<catalog::GameComment> comments = CatalogStore::held_by_turn().comments(*game);
  const bool top = asked.query.sort == kinds::CommentSort::top;
  if (top) std::ranges::stable_sort(comments, std::greater<>{}, &catalog::GameComment::score);
  const std::string listing = game->id + (top ? "/comments/top" : "/comments/new");
  const auto offset = offset_of(asked.query.cursor, listing, comments.size(), COMMENTS_PAGE);
  if (!offset) return answer(rejected(protocol::Problem::invalid_request));
  return answer(kinds::response::GameComments{
      protocol::VERSION,
      {.total = comments.size(),
       .items = slice(comments, *offset, COMMENTS_PAGE),
       .next_cursor = next_cursor(listing, *offset, COMMENTS_PAGE, comments.size())}});
}

Reply game_updates(const protocol::Command& command, Visit& visit) {
  const auto& asked = std::get<kinds::command::GameUpdates>(command);
  const Game* game = game_named(visit, asked.game);
  if (game == nullptr) return answer(rejected(protocol::Problem::invalid_request));
  const std::vector<catalog::Update> updates = CatalogStore::held_by_turn().updates(*game);
  const std::string listing = game->id + "/updates";
  const auto offset = offset_of(asked.cursor, listing, updates.size(), UPDATES_PAGE);
  if (!offset) return answer(rejected(protocol::Problem::invalid_request));
  return answer(kinds::response::GameUpdates{
      protocol::VERSION,
      {.items = slice(updates, *offset, UPDATES_PAGE),
       .next_cursor = next_cursor(listing, *offset, UPDATES_PAGE, updates.size())}});
}

// ---- the player's marks ----

marks::Snapshot snapshot(CatalogStore& store, const std::string& player, const Game& game) {
  PlayerMarks& mine = store.marks(player);
  return {.player_id = player,
          .game_id = game.id,
          .saved = mine.saved.contains(game.id),
          .liked = mine.liked.contains(game.id),
          .likes = store.likes(game)};
}

void apply(CatalogStore& store, const std::string& player, const Game& game, const marks::Action& action) {
  PlayerMarks& mine = store.marks(player);
  if (const auto* save = std::get_if<marks::Save>(&action)) {
    if (save->saved)
      mine.saved.insert(game.id);
    else
      mine.saved.erase(game.id);
  } else if (const auto* like = std::get_if<marks::Like>(&action)) {
    const bool was = mine.liked.contains(game.id);
    if (like->liked && !was) mine.liked.insert(game.id), store.like(game.id, 1);
    if (!like->liked && was) mine.liked.erase(game.id), store.like(game.id, -1);
  } else if (const auto* comment = std::get_if<marks::Comment>(&action)) {
    if (!mine.comment_keys.insert(comment->key).second) return;
    auto& comments = store.comments(game);
    comments.insert(comments.begin(), catalog::GameComment{.id = game.id + "-posted-" +
                                                                 std::to_string(store.next_comment_number()),
                                                           .author = "Demo Player",
                                                           .body = comment->body,
                                                           .score = 0,
                                                           .reply_count = 0,
                                                           .created_at = "2026-12-16T12:00:00Z",
                                                           .edited = false});
  }
}

Reply game_page(const protocol::Command& command, Visit& visit) {
  const auto& asked = std::get<kinds::command::GamePage>(command);
  const Game* game = game_named(visit, asked.game_id);
  if (game == nullptr || game->id != asked.game_id)
    return answer(game_page_rejected(marks::Problem::not_found));
  CatalogStore& store = CatalogStore::held_by_turn();
  apply(store, asked.player_id, *game, asked.action);
  return answer(kinds::response::GamePage{protocol::VERSION, snapshot(store, asked.player_id, *game)});
}

Reply saved_games(const protocol::Command& command, Visit& visit) {
  const auto& asked = std::get<kinds::command::SavedGames>(command);
  const PlayerMarks& mine = CatalogStore::held_by_turn().marks(asked.player_id);
  marks::SavedGames saved{
      .player_id = asked.player_id, .game_ids = {}, .account_game_ids = {}, .complete = true};
  for (const Game& game : catalogue(visit)) {
    if (mine.saved.contains(game.id)) saved.game_ids.push_back(game.id);
  }
  return answer(kinds::response::SavedGames{protocol::VERSION, std::move(saved)});
}

Reply discovery(const protocol::Command& command, Visit& visit) {
  const auto& asked = std::get<kinds::command::Discovery>(command);
  CatalogStore& store = CatalogStore::held_by_turn();
  if (const auto* feedback = std::get_if<marks::Feedback>(&asked.action)) {
    auto queue = store.queues().find(feedback->queue_id);
    if (queue == store.queues().end()) return answer(game_page_rejected(marks::Problem::not_found));
    std::erase(queue->second, feedback->game_id);
    return answer(
        kinds::response::Discovery{protocol::VERSION, {asked.player_id, queue->first, queue->second}});
  }
  std::vector<std::string> games;
  const std::string queue_id = "queue-" + std::to_string(store.next_queue());
  for (const Game& game : catalogue(visit)) {
    if (games.size() < QUEUE_LENGTH && !game.upcoming && stable_number(queue_id + game.id, 4) == 0 &&
        !store.marks(asked.player_id).saved.contains(game.id))
      games.push_back(game.id);
  }
  store.queues()[queue_id] = games;
  return answer(kinds::response::Discovery{protocol::VERSION, {asked.player_id, queue_id, std::move(games)}});
}

// ---- the front page and store events ----

auth::front_page::Row row_of(std::string key, std::string kind, std::string title,
                             std::optional<std::string> tag, const std::vector<Game>& games, auto keep) {
  auth::front_page::Row row{std::move(key), std::move(kind), std::move(title), std::move(tag), {}};
  for (const Game& game : games) {
    if (row.items.size() < 12 && game.home_eligible && keep(game)) row.items.push_back(game);
  }
  return row;
}

// The featured mod as the store front serves it among its games: a card the page's mods table also
// lists, whose image the page ships.
Game featured_mod_card() {
  return Game{.id = "mod:quillmere",
              .title = "QuillMere",
              .subtitle = "Team Fortress 2 × Source SDK Base 2013 Multiplayer",
              .description = "A hand-drawn arena where every class writes its own rules.",
              .tags = {"Action", "Shooter", "Multiplayer"},
              .platforms = {"windows"},
              .access_model = "free",
              .artwork = "/mods/quillmere.png"};
}

// The platform the front page is made for: the library's computer, Linux while it names none.
std::string front_page_platform(Visit& visit) {
  const protocol::Response* state = visit.world().state(LIBRARY_DATA);
  const auto* reply = state != nullptr ? std::get_if<library::response::Library>(state) : nullptr;
  if (reply == nullptr || !reply->library.target) return "linux";
  return *reply->library.target == acquisition::Target::windows_amd64 ? "windows" : "macos";
}

Reply front_page(const protocol::Command&, Visit& visit) {
  const std::vector<Game>& games = catalogue(visit);
  auth::front_page::FrontPage page{
      .lineup_id = "lineup-demo",
      .served_id = "fps_demo_" + std::to_string(CatalogStore::held_by_turn().next_serving()),
      .platform = front_page_platform(visit),
      .rows = {}};
  page.rows.push_back(row_of("featured", "featured", "Featured", std::nullopt, games, [](const Game& game) {
    return game.art.key_art && !game.upcoming && game.early_access;
  }));
  // The page shows it as a mod hero where it plays: on Windows.
  auto& featured = page.rows.front().items;
  featured.insert(featured.begin(), featured_mod_card());
  if (featured.size() > 12) featured.pop_back();
  page.rows.push_back(row_of("new", "catalog", "New and noteworthy", std::nullopt, games,
                             [](const Game& game) { return !game.upcoming && !game.in_development; }));
  page.rows.push_back(row_of("tag-puzzle", "tag", "Puzzles to unwind", "puzzle", games, [](const Game& game) {
    return std::ranges::find(game.tags, "puzzle") != game.tags.end();
  }));
  page.rows.push_back(row_of("coming-soon", "catalog", "Coming soon", std::nullopt, games,
                             [](const Game& game) { return game.upcoming; }));
  return answer(kinds::response::FrontPage{protocol::VERSION, std::move(page)});
}

// The batch is in the request log; the demo keeps no tally of its own.
Reply store_events(const protocol::Command&, Visit&) {
  return answer(kinds::response::StoreEvents{protocol::VERSION});
}

// ---- remix grants ----

// A pack download of the game's exported project, as the downloads service would sign it.
struct PackDownload {
  std::string url;
  std::string sha256;
  std::uint64_t size = 0;
  std::string expires_at;
};

constexpr auto describe(json::tag<PackDownload>) {
  return json::record<PackDownload>(
      "PackDownload", json::strict, json::member("url", &PackDownload::url),
      json::member("sha256", &PackDownload::sha256), json::member("size", &PackDownload::size),
      json::member("expiresAt", &PackDownload::expires_at));
}

constexpr std::chrono::hours GRANT_LIFETIME{1};

PackDownload pack_download(const Game& game) {
  std::string digest;
  for (int part = 0; part < 8; ++part)
    digest += fmt::format("{:08x}", stable_number(std::to_string(part) + "/pack/" + game.id, 1ULL << 32));
  const std::time_t expiry = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + GRANT_LIFETIME);
  return {.url = "https://downloads.orlume.games/v1/games/" + game.id + "/" + digest + ".pck",
          .sha256 = digest,
          .size = 40'000'000 + stable_number(game.id + "/pack-size", 200'000'000),
          .expires_at = fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(expiry))};
}

// Only a remixable game that is out gets a grant; the link expires an hour after it is handed out.
Reply remix(const protocol::Command& command, Visit& visit) {
  const auto& asked = std::get<mods::command::Remix>(command);
  const Game* game = game_named(visit, asked.game_id);
  if (game == nullptr || game->id != asked.game_id)
    return answer(game_page_rejected(marks::Problem::not_found));
  if (!game->spinnable || game->upcoming) return answer(game_page_rejected(marks::Problem::forbidden));
  return answer(mods::response::Remix{protocol::VERSION, json::to_value(pack_download(*game))});
}

constexpr Row ROWS[] = {
    {.kind = "catalog", .handle = &catalog_page, .data_file = DATA},
    {.kind = "artwork", .handle = &artwork, .data_file = DATA},
    {.kind = "game_detail", .handle = &game_detail, .data_file = DATA},
    {.kind = "game_comments", .handle = &game_comments, .data_file = DATA},
    {.kind = "game_updates", .handle = &game_updates, .data_file = DATA},
    {.kind = "game_page", .handle = &game_page, .data_file = DATA, .refuse_player = &sign_in_required},
    {.kind = "saved_games", .handle = &saved_games, .data_file = DATA, .refuse_player = &sign_in_required},
    {.kind = "discovery", .handle = &discovery, .data_file = DATA, .refuse_player = &sign_in_required},
    {.kind = "front_page", .handle = &front_page, .data_file = DATA, .refuse_player = &sign_in_required},
    {.kind = "store_events", .handle = &store_events, .data_file = DATA, .refuse_player = &sign_in_required},
    {.kind = "remix", .handle = &remix, .data_file = DATA, .refuse_player = &sign_in_required},
};

}  // namespace

std::span<const Row> catalog_rows() {
  return ROWS;
}

}  // namespace orlume::stand_in::domains
