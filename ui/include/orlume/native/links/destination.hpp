/*
 * Models a request to open something outside the application as one variant value, so the page
 * picks a type and a few strings rather than sending an address. Alternatives without members
 * carry their site and suffix in the type itself; the others are small records filled from the
 * page's JSON. The describe functions tie each alternative to its JSON name and members, and
 * destination_address turns the value read, together with the settings, into an address or a
 * refusal. A new destination needs a type, a place in the variant, a kind in the description and,
 * when it has members, a describe of its own.
 */
#pragma once
// The places outside the application that the page may open: the product website's pages, the
// engine product's site, mail addresses and the coding-agent applications. The page names one and
// passes the few values it needs; the native side owns every address.
//
// JSON form: a destination without members is its bare name ("privacy"; {"privacy": null} too);
// one with members is {"name": {members}} with exactly the listed members.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "orlume/core/json/record.hpp"
#include "orlume/core/result.hpp"
#include "orlume/environment/settings.hpp"

namespace orlume::native {

namespace destination {

// Which configured address a fixed destination starts from.
enum class Site : unsigned char { website, engine_website, password_reset, geist, press_mail, support_mail };

// Holds a literal's characters by value, because a pointer to a string literal cannot be a
// template argument. N is deduced, so Fixed<Site::website, "/games"> states no length.
template <std::size_t N>
struct Suffix {
  // Must stay public: a class with private members cannot be the type of a template parameter.
  char text[N]{};
  // Implicit on purpose, so that a bare literal converts where Fixed expects a Suffix.
  constexpr Suffix(const char (&literal)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = literal[i];
  }
  // N counts the closing null, which the view drops: "/games" has N = 7 and a view of 6
  // characters, "" has N = 1 and an empty view.
  [[nodiscard]] constexpr std::string_view view() const { return {text, N - 1}; }
};

// A destination without members: its address is a configured site followed by a fixed suffix.
template <Site S, Suffix Path>
struct Fixed {
  static constexpr Site site = S;
  // The view points into the template parameter object, which has static storage duration, so it
  // stays valid for the whole program.
  static constexpr std::string_view suffix = Path.view();
  // True for any two values, as there are no data members; comparing variants needs the operator
  // on each alternative.
  bool operator==(const Fixed&) const = default;
};

// Both members are plain strings, so reading takes any text; refusing a value is left to
// destination_address.
struct RemixAgent {
  std::string agent;
  std::string prompt;
  bool operator==(const RemixAgent&) const = default;
};
struct Jam {
  std::string slug;
  bool operator==(const Jam&) const = default;
};
// The mods page, or one game's mods with a slug.
struct Mod {
  std::optional<std::string> slug;
  bool operator==(const Mod&) const = default;
};
struct Game {
  std::string game_id;
  // The default serves values built in C++. The description gives this member no option for
  // absence, unlike Mod's slug, so the page has to send it.
  bool comments = false;
  bool operator==(const Game&) const = default;
};
struct BrandFile {
  std::string path;
  bool operator==(const BrandFile&) const = default;
};
struct EngineCreate {
  std::string prompt;
  bool operator==(const EngineCreate&) const = default;
};

using Games = Fixed<Site::website, "/games">;
using Account = Fixed<Site::website, "/you">;
using Support = Fixed<Site::website, "/support">;
using AccountDeletion = Fixed<Site::website, "/account/delete">;
using LearnSparks = Fixed<Site::website, "/learn/sparks">;
using Privacy = Fixed<Site::website, "/privacy">;
using Terms = Fixed<Site::website, "/terms">;
using Refunds = Fixed<Site::website, "/refunds">;
using ParentsGuide = Fixed<Site::website, "/parents-guide">;
using CommunityStandards = Fixed<Site::website, "/community-standards">;
using PasswordReset = Fixed<Site::password_reset, "">;
using ConnectedApps = Fixed<Site::website, "/settings#connected-apps">;
using ModsNotice = Fixed<Site::website, "/mods-notice">;
using Download = Fixed<Site::website, "/download">;
using JamRules = Fixed<Site::website, "/events">;
using Developers = Fixed<Site::website, "/developers">;
using Geist = Fixed<Site::geist, "">;
using EngineBrand = Fixed<Site::engine_website, "/brand">;
using BrandKit = Fixed<Site::website, "/brand/orlume-games-brand-kit.zip">;
using ShareImage = Fixed<Site::website, "/brand/share-images/orlume-games-og.jpg">;
using PressEmail = Fixed<Site::press_mail, "">;
using DataRequest = Fixed<Site::support_mail, "?subject=Data%20download%20request">;
using OrlumeEngine = Fixed<Site::engine_website, "">;
using Inventory = Fixed<Site::website, "/inventory">;
using Build = Fixed<Site::website, "/build">;
using AiNotice = Fixed<Site::website, "/ai-notice">;

// Kept in the namespace of the described type, where argument-dependent lookup through json::tag
// finds it; the same holds for the overloads below.
constexpr auto describe(json::tag<RemixAgent>) {
  return json::record<RemixAgent>("RemixAgent", json::strict, json::member("agent", &RemixAgent::agent),
                                  json::member("prompt", &RemixAgent::prompt));
}
constexpr auto describe(json::tag<Jam>) {
  return json::record<Jam>("Jam", json::strict, json::member("slug", &Jam::slug));
}
// Without a slug the member is omitted, not written as null: {"mod": {}} is the mods page, {"mod":
// {"slug": "x"}} one game's mods.
constexpr auto describe(json::tag<Mod>) {
  return json::record<Mod>("Mod", json::strict, json::member("slug", &Mod::slug, json::left_out_when_absent));
}
constexpr auto describe(json::tag<Game>) {
  return json::record<Game>("Game", json::strict, json::member("gameId", &Game::game_id),
                            json::member("comments", &Game::comments));
}
constexpr auto describe(json::tag<BrandFile>) {
  return json::record<BrandFile>("BrandFile", json::strict, json::member("path", &BrandFile::path));
}
constexpr auto describe(json::tag<EngineCreate>) {
  return json::record<EngineCreate>("EngineCreate", json::strict,
                                    json::member("prompt", &EngineCreate::prompt));
}

}  // namespace destination

// Alternatives must be distinct types, or conversion from one of them becomes ambiguous. Two Fixed
// aliases with the same site and suffix would be one type; PasswordReset and Geist share the empty
// suffix but differ in site. A default-constructed value holds the first alternative, a RemixAgent
// with empty strings.
struct Destination
    : std::variant<destination::RemixAgent, destination::Games, destination::Account, destination::Support,
                   destination::AccountDeletion, destination::LearnSparks, destination::Privacy,
                   destination::Terms, destination::Refunds, destination::ParentsGuide,
                   destination::CommunityStandards, destination::PasswordReset, destination::ConnectedApps,
                   destination::ModsNotice, destination::Download, destination::JamRules, destination::Jam,
                   destination::Mod, destination::Game, destination::Developers, destination::BrandFile,
                   destination::Geist, destination::EngineBrand, destination::BrandKit,
                   destination::ShareImage, destination::PressEmail, destination::DataRequest,
                   destination::OrlumeEngine, destination::Inventory, destination::Build,
                   destination::AiNotice, destination::EngineCreate> {
  using variant::variant;
};

// These names are the contract with the page and must match exactly: most use underscores, but
// brandFile and engineCreate do not.
constexpr auto describe(json::tag<Destination>) {
  using namespace destination;
  return json::externally_tagged<Destination>(
      "Destination", json::null_unit_body, json::kind<RemixAgent>("remix_agent"), json::kind<Games>("games"),
      json::kind<Account>("account"), json::kind<Support>("support"),
      json::kind<AccountDeletion>("account_deletion"), json::kind<LearnSparks>("learn_sparks"),
      json::kind<Privacy>("privacy"), json::kind<Terms>("terms"), json::kind<Refunds>("refunds"),
      json::kind<ParentsGuide>("parents_guide"), json::kind<CommunityStandards>("community_standards"),
      json::kind<PasswordReset>("password_reset"), json::kind<ConnectedApps>("connected_apps"),
      json::kind<ModsNotice>("mods_notice"), json::kind<Download>("download"),
      json::kind<JamRules>("jam_rules"), json::kind<Jam>("jam"), json::kind<Mod>("mod"),
      json::kind<Game>("game"), json::kind<Developers>("developers"), json::kind<BrandFile>("brandFile"),
      json::kind<Geist>("geist"), json::kind<EngineBrand>("engine_brand"), json::kind<BrandKit>("brand_kit"),
      json::kind<ShareImage>("share_image"), json::kind<PressEmail>("press_email"),
      json::kind<DataRequest>("data_request"), json::kind<OrlumeEngine>("orlume_engine"),
      json::kind<Inventory>("inventory"), json::kind<Build>("build"), json::kind<AiNotice>("ai_notice"),
      json::kind<EngineCreate>("engineCreate"));
}

// The address a destination opens, or the page's text for a value that is refused. Every address
// comes from `sites` (production website origin, engine site, mail contacts, agent links).
[[nodiscard]] Result<std::string, std::string> destination_address(const Destination& destination,
                                                                   const environment::Settings& sites);

}  // namespace orlume::native
