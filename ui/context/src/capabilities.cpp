/*
 * Defines what each kind of window may ask of the backend. The command lists are the source of
 * both sides: manifests turns each command into an allow and a deny permission, and capabilities
 * grants those permissions by name to the main window, the purchase windows and the web-game
 * windows. Both sides build names with the same helpers, so they must change together or resolving
 * the authority fails. The web-game address patterns are used a second time to recognise a game's
 * address.
 */
#include "orlume/context/capabilities.hpp"

#include <algorithm>
#include <array>

#include "orlume/context/patterns.hpp"
#include "orlume/context/product.hpp"
#include "orlume/demo_website.hpp"

namespace orlume::context {

namespace {

// A command added here gets its permissions in the application manifest and is also granted to the
// main window, unless capabilities leaves it out by name. The array size must be raised with it; a
// size larger than the list would leave empty names at the end.
constexpr std::array<std::string_view, 70> kIpcCommands = {
    "desktop_analytics",
    "desktop_analytics_preference",
    "desktop_artwork",
    "desktop_assistant",
    "desktop_assistant_stop",
    "desktop_assistant_turn",
    "desktop_bundle_price",
    "desktop_cancel_sign_in",
    "desktop_catalog",
    "desktop_checkout_browser",
    "desktop_checkout_close",
    "desktop_checkout_mount",
    "desktop_checkout_state",
    "desktop_connect",
    "desktop_discovery",
    "desktop_download",
    "desktop_export_diagnostics",
    "desktop_front_page",
    "desktop_game_checkout",
    "desktop_game_comments",
    "desktop_game_detail",
    "desktop_game_link",
    "desktop_game_page",
    "desktop_game_purchase",
    "desktop_game_updates",
    "desktop_idea",
    "desktop_idea_board",
    "desktop_ideas",
    "desktop_install",
    "desktop_item_purchase",
    "desktop_manage_library",
    "desktop_mod",
    "desktop_move_library",
    "desktop_onboarding",
    "desktop_open_diagnostics",
    "desktop_open_website",
    "desktop_owned_items",
    "desktop_passport",
    "desktop_passport_artwork",
    "desktop_password_sign_in",
    "desktop_play_web_game",
    "desktop_preferences",
    "desktop_private_close",
    "desktop_private_download",
    "desktop_private_install",
    "desktop_private_join",
    "desktop_purchase_message",
    "desktop_purchases",
    "desktop_quit",
    "desktop_quit_shown",
    "desktop_referrals",
    "desktop_remix",
    "desktop_report_error",
    "desktop_reset_password",
    "desktop_saved_games",
    "desktop_set_theme",
    "desktop_settings",
    "desktop_sign_in",
    "desktop_sign_out",
    "desktop_sign_out_everywhere",
    "desktop_sign_up",
    "desktop_social",
    "desktop_sparks",
    "desktop_stop_web_game",
    "desktop_store_events",
    "desktop_store_items",
    "desktop_take_link",
    "desktop_toggle_fullscreen",
    "desktop_update",
    "desktop_web_game_window",
};

// The framework commands a page can reach, by plugin; each gets an allow- and a deny- permission
// in the manifest "core:<plugin>".
struct FrameworkCommand {
  // Becomes part of the manifest name, so equal command names in two plugins would not collide.
  std::string_view plugin;
  std::string_view command;
};
constexpr FrameworkCommand kFrameworkCommands[] = {
    {"app", "name"},
    {"app", "version"},
    {"app", "identifier"},
    {"event", "listen"},
    {"event", "unlisten"},
    {"window", "start_dragging"},
    {"window", "internal_toggle_maximize"},
    {"window", "is_fullscreen"},
    {"window", "is_maximized"},
    {"window", "minimize"},
    {"window", "toggle_maximize"},
    {"window", "close"},
};

// {"window", "close"} gives "plugin:window|close", the name under which the command is looked up
// in the authority.
std::string framework_key(const FrameworkCommand& c) {
  return "plugin:" + std::string(c.plugin) + "|" + std::string(c.command);
}

// The text after "plugin:x|" for a framework command; the whole name for an application command.
std::string_view bare_name(std::string_view command) {
  // "plugin:event|listen" gives "listen". Because of this, allow_permission returns the same text
  // for a full framework key and for the bare command.
  const auto bar = command.find('|');
  return bar == std::string_view::npos ? command : command.substr(bar + 1);
}

// Permission names may not contain an underscore, see is_component_char, while command names do.
std::string hyphenated(std::string_view name) {
  std::string text(name);
  std::ranges::replace(text, '_', '-');
  return text;
}

// The permission name is both the map key and the stored identifier, and the command keeps its
// full key: "plugin:app|name" is stored under "allow-name" and "deny-name". Adding the same key
// again just overwrites the pair.
void add_pair(Manifest& manifest, const std::string& key) {
  const std::string allow = allow_permission(key);
  const std::string deny = deny_permission(key);
  manifest[allow] = Permission{allow, {key}, {}};
  manifest[deny] = Permission{deny, {}, {key}};
}

bool is_component_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// Refuses an empty part and a hyphen at either end; "allow-listen" passes, "-listen" and "Allow"
// do not.
bool valid_component(std::string_view part) {
  return !part.empty() && part.front() != '-' && part.back() != '-' &&
         std::ranges::all_of(part, is_component_char);
}

}  // namespace

std::span<const std::string_view> ipc_commands() {
  return kIpcCommands;
}

// "desktop_set_theme" becomes "allow-set-theme" with its prefix kept, that is
// "allow-desktop-set-theme"; "plugin:window|start_dragging" becomes "allow-start-dragging".
std::string allow_permission(std::string_view command) {
  return "allow-" + hyphenated(bare_name(command));
}

std::string deny_permission(std::string_view command) {
  return "deny-" + hyphenated(bare_name(command));
}

// Splits at the last colon, since the manifest name may itself contain colons:
// "core:event:allow-listen" gives manifest "core:event" and permission "allow-listen". Without a
// colon the permission belongs to the application manifest. Only the form is checked here; whether
// the permission exists is found out when the authority is resolved.
Result<PermissionName, std::string> parse_permission_identifier(std::string_view identifier) {
  auto refuse = [&] { return fail("invalid permission identifier `" + std::string(identifier) + "`"); };
  // Longer or empty input is refused before any splitting.
  if (identifier.empty() || identifier.size() > 116) return refuse();
  const auto last = identifier.rfind(':');
  const std::string_view permission =
      last == std::string_view::npos ? identifier : identifier.substr(last + 1);
  const std::string_view prefix =
      last == std::string_view::npos ? std::string_view{} : identifier.substr(0, last);
  if (!valid_component(permission)) return refuse();
  // Checks the prefix part by part; with no prefix the loop does not run.
  for (std::string_view rest = prefix; !rest.empty();) {
    const auto colon = rest.find(':');
    if (!valid_component(rest.substr(0, colon))) return refuse();
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    // A colon with nothing behind it would otherwise end the loop as if the prefix were complete:
    // "core::allow-listen" has the prefix "core:" and is refused here.
    if (colon != std::string_view::npos && rest.empty()) return refuse();
  }
  if (prefix.empty()) return PermissionName{std::string(kApplicationManifest), std::string(permission)};
  return PermissionName{std::string(prefix), std::string(permission)};
}

// Builds a fresh set on each call: the application manifest plus "core:app", "core:event" and
// "core:window".
Manifests manifests() {
  Manifests all;
  // The reference is used only by the next loop, before further manifests are inserted.
  Manifest& application = all[std::string(kApplicationManifest)];
  for (std::string_view command : kIpcCommands) add_pair(application, std::string(command));
  for (const auto& c : kFrameworkCommands) add_pair(all["core:" + std::string(c.plugin)], framework_key(c));
  return all;
}

// Uses the patterns granted to web games, so an address counts as a web game exactly when a
// pattern in that capability matches it, and the two cannot drift apart.
bool is_web_game_address(const url::Url& address) {
  // Parsed on the first call and kept, as the capabilities are the same for the whole run. A
  // pattern that does not parse is left out.
  static const std::vector<UrlPattern> patterns = [] {
    std::vector<UrlPattern> parsed;
    for (const auto& capability : capabilities()) {
      if (capability.identifier != kWebGameCapability) continue;
      for (const auto& text : capability.remote)
        if (auto pattern = UrlPattern::parse(text)) parsed.push_back(std::move(*pattern));
    }
    return parsed;
  }();
  return std::ranges::any_of(patterns, [&](const UrlPattern& pattern) { return pattern.matches(address); });
}

// Builds a new list on each call. The capabilities differ in which window labels they name,
// whether the page must be local or remote, and which permissions they carry.
std::vector<Capability> capabilities() {
  Capability main{
      .identifier = "desktop-window",
      .description = "Bundled desktop UI may manage the daemon and open fixed Orlume destinations.",
      .webviews = {"main"},
      .local = true,
  };
  // The main window gets the application commands except two, each of which is granted to another
  // kind of window below.
  for (std::string_view command : kIpcCommands) {
    if (command != kPurchaseMessage && command != kWebGameWindow)
      main.permissions.push_back(allow_permission(command));
  }
  for (const auto& c : kFrameworkCommands)
    main.permissions.push_back("core:" + std::string(c.plugin) + ":" + allow_permission(c.command));

  // The label pattern covers a family of windows, such as "purchase-1". Besides its one command,
  // such a window may only start and stop listening for events.
  Capability purchase{
      .identifier = "purchase-window",
      .description = "The bundled trusted purchase surface only forwards checkout actions.",
      .webviews = {"purchase-*"},
      .local = true,
      .permissions = {allow_permission(kPurchaseMessage), "core:event:allow-listen",
                      "core:event:allow-unlisten"},
  };

  const std::string domain(product::kWebGameDomain);
  // With local false, the bundled pages gain nothing from this entry; a game page needs both a
  // "web-game-" label and one of these addresses. The production and staging hosts have separate
  // patterns, each for the "/g/" and "/gt/" paths.
  Capability web_game{
      .identifier = std::string(kWebGameCapability),
      .description = "Published web games may only control their own game window.",
      .webviews = {"web-game-*"},
      .local = false,
      .remote = {"https://*." + domain + "/g/*", "https://*." + domain + "/gt/*",
                 "https://*.staging." + domain + "/g/*", "https://*.staging." + domain + "/gt/*"},
      .permissions = {allow_permission(kWebGameWindow)},
  };
  // A demo build's web games are the stand-in website's demo game pages.
  if (const auto* demo = demo_website::website())
    web_game.remote.push_back(std::string(demo->origin) + "/g/*");
  return {std::move(main), std::move(purchase), std::move(web_game)};
}

}  // namespace orlume::context
