#pragma once
// An in-app link: one place in the main page application that the page is asked to open.
// Links come from deep links (routed, never read), from the daemon's navigation prompts (read)
// and from the shell itself; the page receives them written as {"kind": ..., <member>}.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "orlume/core/json/record.hpp"

namespace orlume::link {

// A top-level page of the main page application.
enum class Page : std::uint8_t {
  home,
  games,
  upcoming,
  shop,
  mods,
  ideas,
  library,
  downloads,
  account,
  sparks,
  passport,
  friends,
  party,
  messages,
  inbox,
};

// A section of the settings page.
enum class SettingsSection : std::uint8_t { appearance, downloads, storage, computer, about };

struct Link {
  // The pending private-version invitation with this request id.
  struct PrivateTest {
    std::uint64_t request_id = 0;
    bool operator==(const PrivateTest&) const = default;
  };
  // A game, as named in the link (identifier or slug).
  struct Game {
    std::string game;
    bool operator==(const Game&) const = default;
  };
  // The mods page of the game with this slug.
  struct Mod {
    std::string slug;
    bool operator==(const Mod&) const = default;
  };
  struct Invite {
    std::string invitation_id;
    bool operator==(const Invite&) const = default;
  };
  struct Party {
    std::string party_id;
    bool operator==(const Party&) const = default;
  };
  struct Profile {
    std::string handle;
    bool operator==(const Profile&) const = default;
  };
  struct Page {
    link::Page page = link::Page::home;
    bool operator==(const Page&) const = default;
  };
  // The settings page, scrolled to a section when there is one.
  struct Settings {
    std::optional<SettingsSection> section;
    bool operator==(const Settings&) const = default;
  };
  // The direct-message conversation with a player.
  struct Conversation {
    std::string player_id;
    bool operator==(const Conversation&) const = default;
  };

  using Kind = std::variant<PrivateTest, Game, Mod, Invite, Party, Profile, Page, Settings, Conversation>;
  Kind kind;

  // The link that a deep link's host and path (the text after the "/" that follows the host;
  // none when nothing follows the host) stand for, or none. Hosts and paths compare exactly.
  [[nodiscard]] static std::optional<Link> route(std::string_view host, std::optional<std::string_view> path);

  bool operator==(const Link&) const = default;
};

// ---- JSON forms ----
// {"kind":"page","page":"inbox"}, {"kind":"settings"}, {"kind":"private_test","requestId":3}.
// Read leniently (other members skipped); the reader also takes [kind, member], the kind by its
// position, and a page or section as {"name": null}, forms no writer produces.

constexpr auto describe(json::tag<Page>) {
  using enum Page;
  return json::enumeration<Page>(
      "Page", json::single_key_form, json::named(home, "home"), json::named(games, "games"),
      json::named(upcoming, "upcoming"), json::named(shop, "shop"), json::named(mods, "mods"),
      json::named(ideas, "ideas"), json::named(library, "library"), json::named(downloads, "downloads"),
      json::named(account, "account"), json::named(sparks, "sparks"), json::named(passport, "passport"),
      json::named(friends, "friends"), json::named(party, "party"), json::named(messages, "messages"),
      json::named(inbox, "inbox"));
}

constexpr auto describe(json::tag<SettingsSection>) {
  using enum SettingsSection;
  return json::enumeration<SettingsSection>(
      "SettingsSection", json::single_key_form, json::named(appearance, "appearance"),
      json::named(downloads, "downloads"), json::named(storage, "storage"), json::named(computer, "computer"),
      json::named(about, "about"));
}

constexpr auto describe(json::tag<Link::PrivateTest>) {
  return json::record<Link::PrivateTest>("PrivateTest", json::lenient,
                                         json::member("requestId", &Link::PrivateTest::request_id));
}
constexpr auto describe(json::tag<Link::Game>) {
  return json::record<Link::Game>("Game", json::lenient, json::member("game", &Link::Game::game));
}
constexpr auto describe(json::tag<Link::Mod>) {
  return json::record<Link::Mod>("Mod", json::lenient, json::member("slug", &Link::Mod::slug));
}
constexpr auto describe(json::tag<Link::Invite>) {
  return json::record<Link::Invite>("Invite", json::lenient,
                                    json::member("invitationId", &Link::Invite::invitation_id));
}
constexpr auto describe(json::tag<Link::Party>) {
  return json::record<Link::Party>("Party", json::lenient, json::member("partyId", &Link::Party::party_id));
}
constexpr auto describe(json::tag<Link::Profile>) {
  return json::record<Link::Profile>("Profile", json::lenient,
                                     json::member("handle", &Link::Profile::handle));
}
constexpr auto describe(json::tag<Link::Page>) {
  return json::record<Link::Page>("Page", json::lenient, json::member("page", &Link::Page::page));
}
constexpr auto describe(json::tag<Link::Settings>) {
  return json::record<Link::Settings>(
      "Settings", json::lenient,
      json::member("section", &Link::Settings::section, json::left_out_when_absent));
}
constexpr auto describe(json::tag<Link::Conversation>) {
  return json::record<Link::Conversation>("Conversation", json::lenient,
                                          json::member("playerId", &Link::Conversation::player_id));
}

constexpr auto describe(json::tag<Link::Kind>) {
  return json::internally_tagged<Link::Kind>(
      "Link", "kind", json::array_form | json::index_form, json::kind<Link::PrivateTest>("private_test"),
      json::kind<Link::Game>("game"), json::kind<Link::Mod>("mod"), json::kind<Link::Invite>("invite"),
      json::kind<Link::Party>("party"), json::kind<Link::Profile>("profile"), json::kind<Link::Page>("page"),
      json::kind<Link::Settings>("settings"), json::kind<Link::Conversation>("conversation"));
}

}  // namespace orlume::link

// A link reads and writes as its kind.
template <>
struct orlume::json::Codec<orlume::link::Link> {
  using writes_as = link::Link::Kind;
  static Result<link::Link, ReadError> read(const Value& value) {
    return link::Link{ORLUME_TRY(Codec<link::Link::Kind>::read(value))};
  }
  static Value to_value(const link::Link& item) { return Codec<link::Link::Kind>::to_value(item.kind); }
};
