#pragma once
// Who may call what, written down once: the IPC commands of the application, the permission
// manifests (an allow- and a deny- permission per command) and the three capabilities that grant
// permissions to web views by label and to pages by origin. The command authority is resolved from
// these; the dispatcher's command table must name only commands listed here.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/core/result.hpp"
#include "orlume/core/url.hpp"

namespace orlume::context {

struct Permission {
  std::string identifier;
  std::vector<std::string> allow;  // command keys
  std::vector<std::string> deny;
};

// Permissions keyed by identifier, in identifier order.
using Manifest = std::map<std::string, Permission, std::less<>>;
// Manifests keyed by name ("core:window", ...); the application's own under kApplicationManifest.
using Manifests = std::map<std::string, Manifest, std::less<>>;

inline constexpr std::string_view kApplicationManifest = "__app-acl__";

struct Capability {
  std::string identifier{};
  std::string description{};
  std::vector<std::string> webviews{};  // label patterns
  std::vector<std::string> windows{};   // label patterns (none in this application)
  bool local = false;                   // pages served from the embedded assets
  std::vector<std::string> remote{};    // URL patterns of remote pages
  std::vector<std::string> permissions{};
};

// The application's IPC commands, in name order; the page of "main" may call all but two.
[[nodiscard]] std::span<const std::string_view> ipc_commands();
// Commands granted to no one but a purchase surface and a web-game window respectively.
inline constexpr std::string_view kPurchaseMessage = "desktop_purchase_message";
inline constexpr std::string_view kWebGameWindow = "desktop_web_game_window";
// The capability of web-game windows.
inline constexpr std::string_view kWebGameCapability = "web-game-window";

// "desktop_catalog" -> "allow-desktop-catalog"; "plugin:window|start_dragging" -> "allow-start-dragging".
[[nodiscard]] std::string allow_permission(std::string_view command);
[[nodiscard]] std::string deny_permission(std::string_view command);

// "core:window:allow-close" -> manifest "core:window", permission "allow-close";
// "allow-desktop-catalog" -> the application's manifest. Fails on a malformed identifier.
struct PermissionName {
  std::string manifest;
  std::string permission;
};
[[nodiscard]] Result<PermissionName, std::string> parse_permission_identifier(std::string_view identifier);

[[nodiscard]] Manifests manifests();
[[nodiscard]] std::vector<Capability> capabilities();

// Whether a web game may open at `address`: it matches one of the web-game window's remote
// patterns, the same that grant its page its one command.
[[nodiscard]] bool is_web_game_address(const url::Url& address);

}  // namespace orlume::context
