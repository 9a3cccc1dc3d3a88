#pragma once
// native::Connection: every message of the page's status channel onStatus, tagged by "state"
// (written first). The daemon's records ride along, written anew by their own writers (the account as
// orlume::auth::Account, the library as library::Snapshot, and so on for every state).

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orlume/auth/account.hpp"
#include "orlume/commerce/game_checkout.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/core/json/write.hpp"
#include "orlume/environment/password_reset.hpp"
#include "orlume/library/snapshot.hpp"
#include "orlume/native/kit/push.hpp"
#include "orlume/platform/channel.hpp"
#include "orlume/social/snapshot.hpp"

namespace orlume::native {

// The web-game windows as the page sees them; the web-game bookkeeping keeps them.
namespace web_game_lifetime {

struct Game {
  std::string game_id;
  std::string window_id;
};

// What the page sees as the "web_games" status.
struct Snapshot {
  std::optional<std::string> player_id;
  std::optional<std::uint64_t> account_revision;
  std::vector<Game> games;  // by game id, in byte order
};

constexpr auto describe(json::tag<Game>) {
  return json::record<Game>("web_game_lifetime::Game", json::strict, json::member("gameId", &Game::game_id),
                            json::member("windowId", &Game::window_id));
}

constexpr auto describe(json::tag<Snapshot>) {
  return json::record<Snapshot>(
      "web_game_lifetime::Snapshot", json::strict,
      json::member("playerId", &Snapshot::player_id, json::absent_as_null),
      json::member("accountRevision", &Snapshot::account_revision, json::absent_as_null),
      json::member("games", &Snapshot::games));
}

}  // namespace web_game_lifetime

namespace connection {

struct Connecting {};
// All five subscriptions are open.
struct Connected {
  orlume::auth::Account account;
  orlume::library::Snapshot library;
  environment::PasswordReset password_reset;
};
struct Account {
  orlume::auth::Account account;
};
struct Library {
  orlume::library::Snapshot library;
};
// Sent by the web-game bookkeeping.
struct WebGames {
  web_game_lifetime::Snapshot web_games;
};
struct Social {
  orlume::auth::social::Snapshot social;
};
// The member is "checkout", not named after the state.
struct GameCheckout {
  orlume::auth::game_checkout::Snapshot checkout;
};
struct Disconnected {};

constexpr auto describe(json::tag<Connecting>) {
  return json::record<Connecting>("Connecting", json::strict);
}
constexpr auto describe(json::tag<Connected>) {
  return json::record<Connected>("Connected", json::strict, json::member("account", &Connected::account),
                                 json::member("library", &Connected::library),
                                 json::member("password_reset", &Connected::password_reset));
}
constexpr auto describe(json::tag<Account>) {
  return json::record<Account>("Account", json::strict, json::member("account", &Account::account));
}
constexpr auto describe(json::tag<Library>) {
  return json::record<Library>("Library", json::strict, json::member("library", &Library::library));
}
constexpr auto describe(json::tag<WebGames>) {
  return json::record<WebGames>("WebGames", json::strict, json::member("web_games", &WebGames::web_games));
}
constexpr auto describe(json::tag<Social>) {
  return json::record<Social>("Social", json::strict, json::member("social", &Social::social));
}
constexpr auto describe(json::tag<GameCheckout>) {
  return json::record<GameCheckout>("GameCheckout", json::strict,
                                    json::member("checkout", &GameCheckout::checkout));
}
constexpr auto describe(json::tag<Disconnected>) {
  return json::record<Disconnected>("Disconnected", json::strict);
}

}  // namespace connection

using Connection = std::variant<connection::Connecting, connection::Connected, connection::Account,
                                connection::Library, connection::WebGames, connection::Social,
                                connection::GameCheckout, connection::Disconnected>;

}  // namespace orlume::native

namespace orlume::native::connection {
constexpr auto describe(json::tag<Connection>) {
  return json::internally_tagged<Connection>(
      "Connection", "state", json::strict, json::kind<Connecting>("connecting"),
      json::kind<Connected>("connected"), json::kind<Account>("account"), json::kind<Library>("library"),
      json::kind<WebGames>("web_games"), json::kind<Social>("social"),
      json::kind<GameCheckout>("game_checkout"), json::kind<Disconnected>("disconnected"));
}
}  // namespace orlume::native::connection

namespace orlume::native {

// The channel the page hands desktop_connect, which hears every status.
inline constexpr PageChannel<Connection> STATUS_CHANNEL{"desktop_connect", "onStatus"};

// The status written compactly, "state" first.
[[nodiscard]] Result<std::string, json::WriteError> write_status(const Connection& status);
// Sends one status; false when the page's channel is gone.
bool send_status(const platform::Channel& channel, const Connection& status);

}  // namespace orlume::native
