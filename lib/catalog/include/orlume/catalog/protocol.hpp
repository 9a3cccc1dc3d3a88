/*
 * Types the messages exchanged with the daemon for the store: the command namespace holds requests
 * and the response namespace holds replies. Each command pairs with a reply struct of the same
 * name and the same wire name, and the game page has a rejection reply besides. A command's wire
 * constant also sets a body cap and a deadline, which belong to the kind and not to a single
 * message. Each struct needs its own describe overload in its own namespace, where lookup through
 * json::tag finds it. Envelopes are strict and use snake_case keys, while the domain records
 * inside them mostly use camelCase.
 */
#pragma once
// The catalogue, store front and game pages: catalogue pages and artwork, game details, comments
// and updates, the game page's actions, saved games, the front page, store events and discovery.
// The domain's kinds of the control protocol, their payloads typed with the domain's records.
// Adding a kind, or typing a payload: orlume/protocol/kind.hpp.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlume/catalog/comments.hpp"
#include "orlume/catalog/detail.hpp"
#include "orlume/catalog/front_page.hpp"
#include "orlume/catalog/game_page.hpp"
#include "orlume/catalog/page.hpp"
#include "orlume/catalog/store_events.hpp"
#include "orlume/catalog/updates.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/protocol/kind.hpp"
#include "orlume/protocol/problem_reply.hpp"

namespace orlume::catalog {

namespace command {

// The two optional members differ when empty: cursor is still sent as null, while shelf is
// dropped, so a request with neither is {"cursor":null}.
struct Catalog {
  static constexpr protocol::CommandKind wire{
      .name = "catalog", .body_cap = 4'096, .deadline = std::chrono::seconds{12}};
  // Taken unchanged from the previous page's next_cursor, which is opaque.
  std::optional<std::string> cursor{};
  std::optional<Shelf> shelf{};
};

constexpr auto describe(json::tag<Catalog>) {
  return json::record<Catalog>("Catalog", json::strict,
                               json::member("cursor", &Catalog::cursor, json::absent_as_null),
                               json::member("shelf", &Catalog::shelf, json::left_out_when_absent));
}

// Carries an artwork path such as those held by Art::path and Trailer::poster.
struct Artwork {
  static constexpr protocol::CommandKind wire{
      .name = "artwork", .body_cap = 4'096, .deadline = std::chrono::seconds{12}};
  std::string path;
};

constexpr auto describe(json::tag<Artwork>) {
  return json::record<Artwork>("Artwork", json::strict, json::member("path", &Artwork::path));
}

// The player is optional and left out when none, so the page of a game can be asked for without
// one.
struct GameDetail {
  static constexpr protocol::CommandKind wire{
      .name = "game_detail", .body_cap = 4'096, .deadline = std::chrono::seconds{22}};
  std::string game;
  std::optional<std::string> player_id{};
};

constexpr auto describe(json::tag<GameDetail>) {
  return json::record<GameDetail>(
      "GameDetail", json::strict, json::member("game", &GameDetail::game),
      json::member("player_id", &GameDetail::player_id, json::left_out_when_absent));
}

// The query nests as its own object under "query" instead of being spread among the command's
// members, so its strict reading and its defaults stay with CommentsQuery.
struct GameComments {
  static constexpr protocol::CommandKind wire{
      .name = "game_comments", .body_cap = 4'096, .deadline = std::chrono::seconds{12}};
  std::string game;
  CommentsQuery query;
  std::optional<std::string> player_id{};
};

constexpr auto describe(json::tag<GameComments>) {
  return json::record<GameComments>(
      "GameComments", json::strict, json::member("game", &GameComments::game),
      json::member("query", &GameComments::query),
      json::member("player_id", &GameComments::player_id, json::left_out_when_absent));
}

// Pages through the full history, of which Detail carries only the most recent entries. An empty
// cursor is sent as null and an empty player is left out.
struct GameUpdates {
  static constexpr protocol::CommandKind wire{
      .name = "game_updates", .body_cap = 4'096, .deadline = std::chrono::seconds{22}};
  std::string game;
  std::optional<std::string> cursor{};
  std::optional<std::string> player_id{};
};

constexpr auto describe(json::tag<GameUpdates>) {
  return json::record<GameUpdates>(
      "GameUpdates", json::strict, json::member("game", &GameUpdates::game),
      json::member("cursor", &GameUpdates::cursor, json::absent_as_null),
      json::member("player_id", &GameUpdates::player_id, json::left_out_when_absent));
}

// One command covers reading, saving, liking and commenting, told apart by the tag inside the
// action. Saving a game gives
// {"player_id":"p","game_id":"g","action":{"kind":"save","saved":true}}. Unlike GameDetail, it
// requires a player, as the state belongs to one.
struct GamePage {
  static constexpr protocol::CommandKind wire{
      .name = "game_page", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  std::string game_id;
  // A new alternative in this variant also needs a json::kind entry in Action's description; this
  // command does not change.
  auth::game_page::Action action;
};

constexpr auto describe(json::tag<GamePage>) {
  return json::record<GamePage>("GamePage", json::strict, json::member("player_id", &GamePage::player_id),
                                json::member("game_id", &GamePage::game_id),
                                json::member("action", &GamePage::action));
}

struct SavedGames {
  static constexpr protocol::CommandKind wire{
      .name = "saved_games", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string player_id;
};

constexpr auto describe(json::tag<SavedGames>) {
  return json::record<SavedGames>("SavedGames", json::strict,
                                  json::member("player_id", &SavedGames::player_id));
}

// With no player the member is still written, as null, in contrast to GameDetail, where it
// disappears.
struct FrontPage {
  static constexpr protocol::CommandKind wire{
      .name = "front_page", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::optional<std::string> player_id{};
};

constexpr auto describe(json::tag<FrontPage>) {
  return json::record<FrontPage>("FrontPage", json::strict,
                                 json::member("player_id", &FrontPage::player_id, json::absent_as_null));
}

// The events travel as a batch, and the body cap is 32,768, eight times the 4,096 of the other
// commands here. The cap applies to the whole body, so long events reduce how many fit.
struct StoreEvents {
  static constexpr protocol::CommandKind wire{
      .name = "store_events", .body_cap = 32'768, .deadline = std::chrono::seconds{60}};
  std::optional<std::string> player_id{};
  std::vector<auth::store_events::Event> events;
};

constexpr auto describe(json::tag<StoreEvents>) {
  return json::record<StoreEvents>("StoreEvents", json::strict,
                                   json::member("player_id", &StoreEvents::player_id, json::absent_as_null),
                                   json::member("events", &StoreEvents::events));
}

// Feedback puts an action inside the action, and its keys switch to camelCase:
// {"player_id":"p","action":{"kind":"feedback","queueId":"q","gameId":"g","action":"skip"}}.
struct Discovery {
  static constexpr protocol::CommandKind wire{
      .name = "discovery", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  auth::game_page::DiscoveryAction action;
};

constexpr auto describe(json::tag<Discovery>) {
  return json::record<Discovery>("Discovery", json::strict, json::member("player_id", &Discovery::player_id),
                                 json::member("action", &Discovery::action));
}

}  // namespace command

namespace response {

// Strictness stops at the envelope: an unknown member beside "version" and "page" is refused,
// while Page and the Games in it are read leniently, so the daemon can add fields there without
// breaking this reader.
struct Catalog {
  static constexpr protocol::ReplyKind wire{.name = "catalog"};
  // The 0 is only the C++ initial value; the description gives version no default, here and in the
  // other replies.
  std::uint32_t version = 0;
  Page page;
};

constexpr auto describe(json::tag<Catalog>) {
  return json::record<Catalog>("Catalog", json::strict, json::member("version", &Catalog::version),
                               json::member("page", &Catalog::page));
}

struct Artwork {
  static constexpr protocol::ReplyKind wire{.name = "artwork"};
  std::uint32_t version = 0;
  // Carried as a string because JSON has no binary type; nothing here decodes it.
  std::string data;
};

constexpr auto describe(json::tag<Artwork>) {
  return json::record<Artwork>("Artwork", json::strict, json::member("version", &Artwork::version),
                               json::member("data", &Artwork::data));
}

struct GameDetail {
  static constexpr protocol::ReplyKind wire{.name = "game_detail"};
  std::uint32_t version = 0;
  Detail detail;
};

constexpr auto describe(json::tag<GameDetail>) {
  return json::record<GameDetail>("GameDetail", json::strict, json::member("version", &GameDetail::version),
                                  json::member("detail", &GameDetail::detail));
}

// The total inside counts all pages of the listing, so it can exceed the number of items in this
// reply.
struct GameComments {
  static constexpr protocol::ReplyKind wire{.name = "game_comments"};
  std::uint32_t version = 0;
  Comments comments;
};

constexpr auto describe(json::tag<GameComments>) {
  return json::record<GameComments>("GameComments", json::strict,
                                    json::member("version", &GameComments::version),
                                    json::member("comments", &GameComments::comments));
}

struct GameUpdates {
  static constexpr protocol::ReplyKind wire{.name = "game_updates"};
  std::uint32_t version = 0;
  UpdateHistory updates;
};

constexpr auto describe(json::tag<GameUpdates>) {
  return json::record<GameUpdates>("GameUpdates", json::strict,
                                   json::member("version", &GameUpdates::version),
                                   json::member("updates", &GameUpdates::updates));
}

// Whichever action was sent, success answers with the whole Snapshot: after a like it brings
// saved, liked and the new count together. A posted comment's text is not part of it. Failure
// arrives as the separate rejected kind declared below.
struct GamePage {
  static constexpr protocol::ReplyKind wire{.name = "game_page"};
  std::uint32_t version = 0;
  auth::game_page::Snapshot page;
};

constexpr auto describe(json::tag<GamePage>) {
  return json::record<GamePage>("GamePage", json::strict, json::member("version", &GamePage::version),
                                json::member("page", &GamePage::page));
}

using GamePageRejected =
    protocol::ProblemReply<"game_page_rejected", "GamePageRejected", auth::game_page::Problem>;

struct SavedGames {
  static constexpr protocol::ReplyKind wire{.name = "saved_games"};
  std::uint32_t version = 0;
  // The qualified name is required: inside this struct, plain SavedGames would mean the reply
  // itself. The same holds for the front page and discovery payloads.
  auth::game_page::SavedGames saved;
};

constexpr auto describe(json::tag<SavedGames>) {
  return json::record<SavedGames>("SavedGames", json::strict, json::member("version", &SavedGames::version),
                                  json::member("saved", &SavedGames::saved));
}

struct FrontPage {
  static constexpr protocol::ReplyKind wire{.name = "front_page"};
  std::uint32_t version = 0;
  auth::front_page::FrontPage page;
};

constexpr auto describe(json::tag<FrontPage>) {
  return json::record<FrontPage>("FrontPage", json::strict, json::member("version", &FrontPage::version),
                                 json::member("page", &FrontPage::page));
}

// A bare acknowledgement: it says nothing about individual events in the batch.
struct StoreEvents {
  static constexpr protocol::ReplyKind wire{.name = "store_events"};
  std::uint32_t version = 0;
};

constexpr auto describe(json::tag<StoreEvents>) {
  return json::record<StoreEvents>("StoreEvents", json::strict,
                                   json::member("version", &StoreEvents::version));
}

struct Discovery {
  static constexpr protocol::ReplyKind wire{.name = "discovery"};
  std::uint32_t version = 0;
  // Starting a queue and giving feedback share this payload. Its queue_id may be none, so check it
  // before building a Feedback, which requires one.
  auth::game_page::Discovery discovery;
};

constexpr auto describe(json::tag<Discovery>) {
  return json::record<Discovery>("Discovery", json::strict, json::member("version", &Discovery::version),
                                 json::member("discovery", &Discovery::discovery));
}

}  // namespace response

}  // namespace orlume::catalog
