/*
 * Ties the library's records to the control protocol's messages. Each command struct holds a
 * static wire entry with its name, body cap and deadline, and its fields are the payload; each
 * reply struct holds a wire entry with its name. The describe functions give the payload's JSON
 * members, and commands without fields have none. Refusals of installs and of private versions are
 * ProblemReply types, each with the Problem enumeration of its own domain.
 */
#pragma once
// The library: its watch and management, installs and downloads, private test versions and web
// games.
// The domain's kinds of the control protocol, its payloads typed with its records. Adding a
// kind, or typing a payload: orlume/protocol/kind.hpp.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "orlume/core/json/describe.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/core/json_secret.hpp"
#include "orlume/core/secret.hpp"
#include "orlume/library/acquisition.hpp"
#include "orlume/library/manage.hpp"
#include "orlume/library/private_versions.hpp"
#include "orlume/library/snapshot.hpp"
#include "orlume/library/web_game.hpp"
#include "orlume/protocol/kind.hpp"
#include "orlume/protocol/problem_reply.hpp"

namespace orlume::library {

namespace command {

// Carries no payload, so it needs no describe function. Its deadline is 2 seconds, where the other
// commands here have 60.
struct LibraryWatch {
  static constexpr protocol::CommandKind wire{
      .name = "library_watch", .body_cap = 4'096, .deadline = std::chrono::seconds{2}};
};

// One command for the whole management family, so its cap and deadline apply to the quick requests
// and to MoveLibrary alike. An Organize with a long list of collections must still fit the 4,096
// body cap.
struct LibraryManage {
  static constexpr protocol::CommandKind wire{
      .name = "library_manage", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  // Holds CheckUpdates until it is set, the variant's first alternative.
  manage::Management action;
};

// The request sits one level down, under "action": {"action":{"kind":"clear_cache"}}.
constexpr auto describe(json::tag<LibraryManage>) {
  return json::record<LibraryManage>("LibraryManage", json::strict,
                                     json::member("action", &LibraryManage::action));
}

struct Install {
  static constexpr protocol::CommandKind wire{
      .name = "install", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string game_id;
  std::string title;
  // Written as null when there is none, as in Item, so the member is present either way.
  std::optional<std::string> artwork{};
};

constexpr auto describe(json::tag<Install>) {
  return json::record<Install>("Install", json::strict, json::member("game_id", &Install::game_id),
                               json::member("title", &Install::title),
                               json::member("artwork", &Install::artwork, json::absent_as_null));
}

struct Download {
  static constexpr protocol::CommandKind wire{
      .name = "download", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string game_id;
  // A Download built without an action asks for a pause, which loses nothing, unlike cancel or
  // uninstall.
  Action action = Action::pause;
};

constexpr auto describe(json::tag<Download>) {
  return json::record<Download>("Download", json::strict, json::member("game_id", &Download::game_id),
                                json::member("action", &Download::action));
}

// The invitation is a plain Secret here, not an Invitation, so the type does not promise a
// well-formed token. That promise comes from Invitation::from_token, which returns nothing for
// text that is not one.
struct PrivateVersionRedeem {
  static constexpr protocol::CommandKind wire{
      .name = "private_version_redeem", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  Secret invitation;
};

constexpr auto describe(json::tag<PrivateVersionRedeem>) {
  return json::record<PrivateVersionRedeem>("PrivateVersionRedeem", json::strict,
                                            json::member("player_id", &PrivateVersionRedeem::player_id),
                                            json::member("invitation", &PrivateVersionRedeem::invitation));
}

// Sends the redeemed version itself rather than a reference to it. At the limits set by
// Version::validate, a 480-byte name, six 256-byte target versions and three 128-byte identifiers
// come to 2,400 bytes, before member names, escapes and the remaining fields, against a body cap
// of 4,096.
struct PrivateInstall {
  static constexpr protocol::CommandKind wire{
      .name = "private_install", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  // Reading the command only fills the fields. The rules on expiry, identifiers and targets apply
  // when validate or validate_current is called.
  orlume::auth::private_versions::Version version;
};

constexpr auto describe(json::tag<PrivateInstall>) {
  return json::record<PrivateInstall>("PrivateInstall", json::strict,
                                      json::member("player_id", &PrivateInstall::player_id),
                                      json::member("version", &PrivateInstall::version));
}

// Download with two more keys: the player, and the release that tells a private test version from
// the published game with the same game_id. The release matches Item::private_release_id.
struct PrivateDownload {
  static constexpr protocol::CommandKind wire{
      .name = "private_download", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  std::string game_id;
  std::string release_id;
  Action action = Action::pause;
};

constexpr auto describe(json::tag<PrivateDownload>) {
  return json::record<PrivateDownload>("PrivateDownload", json::strict,
                                       json::member("player_id", &PrivateDownload::player_id),
                                       json::member("game_id", &PrivateDownload::game_id),
                                       json::member("release_id", &PrivateDownload::release_id),
                                       json::member("action", &PrivateDownload::action));
}

// Shares its C++ name, record name and wire name with the reply in the response namespace. Only
// the namespace separates them, so qualify the name wherever both are in view.
struct WebGame {
  static constexpr protocol::CommandKind wire{
      .name = "web_game", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  std::string game_id;
};

constexpr auto describe(json::tag<WebGame>) {
  return json::record<WebGame>("WebGame", json::strict, json::member("player_id", &WebGame::player_id),
                               json::member("game_id", &WebGame::game_id));
}

}  // namespace command

namespace response {

struct PrivateVersion {
  static constexpr protocol::ReplyKind wire{.name = "private_version"};
  // A number of the reply itself. The private version is found further in, at snapshot.version.
  std::uint32_t version = 0;
  orlume::auth::private_versions::Snapshot snapshot;
};

constexpr auto describe(json::tag<PrivateVersion>) {
  return json::record<PrivateVersion>("PrivateVersion", json::strict,
                                      json::member("version", &PrivateVersion::version),
                                      json::member("snapshot", &PrivateVersion::snapshot));
}

using PrivateVersionRejected = protocol::ProblemReply<"private_version_rejected", "PrivateVersionRejected",
                                                      orlume::auth::private_versions::Problem>;

// Snapshot here is library::Snapshot, found through the enclosing namespace, while PrivateVersion
// above carries the one from private_versions. To order two replies use library.revision, not
// version.
struct Library {
  static constexpr protocol::ReplyKind wire{.name = "library"};
  std::uint32_t version = 0;
  Snapshot library;
};

constexpr auto describe(json::tag<Library>) {
  return json::record<Library>("Library", json::strict, json::member("version", &Library::version),
                               json::member("library", &Library::library));
}

using InstallRejected = protocol::ProblemReply<"install_rejected", "InstallRejected", acquisition::Problem>;

struct WebGame {
  static constexpr protocol::ReplyKind wire{.name = "web_game"};
  std::uint32_t version = 0;
  // The address inside is still unparsed text. allows_navigation parses it at each call and admits
  // nothing if that fails.
  orlume::auth::web_game::Launch launch;
};

constexpr auto describe(json::tag<WebGame>) {
  return json::record<WebGame>("WebGame", json::strict, json::member("version", &WebGame::version),
                               json::member("launch", &WebGame::launch));
}

}  // namespace response

}  // namespace orlume::library
