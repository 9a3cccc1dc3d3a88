#pragma once
// The library's commands: installs and per-game actions, library management, moving the library
// and the two preferences of the settings page. Each asks the daemon through the install family:
// success is the daemon's library reply (its snapshot dropped: the page learns the new state from
// the watch), a failure the bare problem code or, for the folder and preferences commands, a sentence.

#include <optional>
#include <string>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/core/result.hpp"
#include "orlume/library/manage.hpp"
#include "orlume/library/snapshot.hpp"
#include "orlume/native/daemon/request.hpp"
#include "orlume/platform/app.hpp"
#include "orlume/protocol/command.hpp"

namespace orlume::native::library {

using daemon::PageError;
namespace records = orlume::library;

// Sends one install-family command: "storage_unavailable" without a control directory, the daemon's
// problem code, or "delivery_unavailable" for anything else that is not the library reply.
async::awaitable<Result<void, PageError>> install_command(protocol::Command command);

async::awaitable<Result<void, PageError>> desktop_install(platform::App app, std::string game_id,
                                                          std::string title,
                                                          std::optional<std::string> artwork);
async::awaitable<Result<void, PageError>> desktop_download(platform::App app, std::string game_id,
                                                           records::Action action);
// Refuses move_library with "invalid_release" without sending it: only desktop_move_library moves.
async::awaitable<Result<void, PageError>> desktop_manage_library(records::manage::Management action);
// Asks for a folder, then asks the daemon to move the library there.
async::awaitable<Result<void, PageError>> desktop_move_library(platform::App app);

// The argument `changes` of desktop_preferences; a null member changes nothing.
struct Changes {
  std::optional<bool> open_at_login{};
  std::optional<bool> notifications{};
};
// Its answer.
struct Preferences {
  bool open_at_login = false;
  bool notifications = false;
};

constexpr auto describe(json::tag<Changes>) {
  return json::record<Changes>("Changes", json::strict,
                               json::member("openAtLogin", &Changes::open_at_login, json::absent_as_null),
                               json::member("notifications", &Changes::notifications, json::absent_as_null));
}
constexpr auto describe(json::tag<Preferences>) {
  return json::record<Preferences>("Preferences", json::strict,
                                   json::member("openAtLogin", &Preferences::open_at_login),
                                   json::member("notifications", &Preferences::notifications));
}

// Reads the login item and the daemon's notifications preference, changing either first.
async::awaitable<Result<Preferences, PageError>> desktop_preferences(platform::App app,
                                                                     std::optional<Changes> changes);

// The local path of a chosen folder: a path as it is, or a file: address whose host is empty or
// "localhost"; nothing for any other address.
[[nodiscard]] std::optional<std::string> local_folder(const std::string& chosen);

}  // namespace orlume::native::library
