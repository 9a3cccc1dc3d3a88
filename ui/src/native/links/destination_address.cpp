/*
 * Turns a chosen destination into the address to open, or into an error text. destination_address
 * selects an address overload by the kind the destination holds. The overloads take origins and
 * link bases from the settings, and the parts that come with the destination are checked here or
 * passed to a builder that can refuse them. No state is kept between calls.
 */
#include <array>

#include "orlume/assistant/engine_create.hpp"
#include "orlume/environment/environment.hpp"
#include "orlume/native/links/destination.hpp"
#include "orlume/native/links/destination_query.hpp"

namespace orlume::native {

namespace {

using namespace destination;
using Address = Result<std::string, std::string>;

constexpr std::size_t kMaxSlugBytes = 64;
constexpr std::size_t kMaxRemixPromptBytes = 32768;

// Lower-case letters, digits and "-": a path segment of the website that needs no escaping.
bool is_page_slug(std::string_view slug) {
  // The limit counts bytes: a slug of 64 passes and one of 65 is refused. The empty slug is
  // refused too, so a path cannot end in a bare "/".
  if (slug.empty() || slug.size() > kMaxSlugBytes) return false;
  for (const char c : slug) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

// "stem.ext", "banners/stem.ext" or "share-images/stem.ext", with a slug for a stem and one of the
// kit's image types.
bool is_brand_file(std::string_view path) {
  std::string_view file = path;
  // Only the first slash splits off a folder. "banners/a/b.png" leaves "a/b.png", whose stem "a/b"
  // then fails the slug check, and "../a.png" fails on its folder.
  if (const auto slash = path.find('/'); slash != std::string_view::npos) {
    const std::string_view folder = path.substr(0, slash);
    if (folder != "banners" && folder != "share-images") return false;
    file = path.substr(slash + 1);
  }
  // The last dot starts the extension, so "logo.min.svg" has the stem "logo.min", which is refused
  // for its dot. ".svg" has an empty stem and is refused as well.
  const auto dot = file.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = file.substr(dot + 1);
  return is_page_slug(file.substr(0, dot)) &&
         (extension == "svg" || extension == "png" || extension == "jpg");
}

environment::Environment production(const environment::Settings& sites) {
  return environment::Environment(environment::Environment::Production, sites);
}

std::string site_address(Site site, const environment::Settings& sites) {
  switch (site) {
    case Site::website:
      return sites.production.website_origin;
    case Site::engine_website:
      return sites.engine_website_origin;
    case Site::password_reset: {
      const auto reset = production(sites).password_reset();
      const auto* website = std::get_if<environment::PasswordReset::Website>(&reset.kind);
      return website ? website->url : std::string();
    }
    case Site::geist:
      return sites.geist_typeface_page;
    case Site::press_mail:
      return sites.press_mail;
    case Site::support_mail:
      return sites.support_mail;
  }
  return {};
}

std::string website(const environment::Settings& sites, std::string_view path) {
  return sites.production.website_origin + std::string(path);
}

// The site and the suffix are both template parameters, so the type alone decides the address and
// the object's value is not read.
template <Site S, Suffix Path>
Address address(const Fixed<S, Path>&, const environment::Settings& sites) {
  return site_address(S, sites) + std::string(Path.view());
}

Address address(const RemixAgent& remix, const environment::Settings& sites) {
  // This runs before the agent is looked up, so an empty prompt for an unknown agent reports the
  // prompt. The size is that of the raw text; escaping can make the final link longer.
  if (remix.prompt.empty() || remix.prompt.size() > kMaxRemixPromptBytes)
    return fail(std::string("Invalid remix prompt"));
  struct Agent {
    std::string_view name;
    // A pointer to a member lets the table be constexpr while the link itself is read from the
    // settings of the current call.
    const std::string environment::Settings::*link;
    std::string_view query_member;
  };
  static constexpr std::array<Agent, 2> kAgents{{
      {"claude", &environment::Settings::claude_new_task_link, "q"},
      {"codex", &environment::Settings::codex_new_task_link, "prompt"},
  }};
  for (const Agent& agent : kAgents) {
    if (remix.agent != agent.name) continue;
    // The prompt travels as "q" for claude and as "prompt" for codex. It is empty only when the
    // configured link does not parse.
    auto link = with_query_pair(sites.*agent.link, agent.query_member, remix.prompt);
    if (!link) return fail(std::string("Invalid remix app"));
    return std::move(*link);
  }
  return fail(std::string("Unknown remix app"));
}

Address address(const Jam& jam, const environment::Settings& sites) {
  if (!is_page_slug(jam.slug)) return fail(std::string("This jam page isn\u2019t available"));
  return website(sites, "/jams/" + jam.slug);
}

Address address(const Mod& mod, const environment::Settings& sites) {
  // No slug means the list of mods. A slug that is present but empty is refused below instead of
  // falling back to the list.
  if (!mod.slug) return website(sites, "/mods");
  if (!is_page_slug(*mod.slug)) return fail(std::string("This mod page isn\u2019t available"));
  return website(sites, "/mods/" + *mod.slug);
}

Address address(const Game& game, const environment::Settings& sites) {
  auto page = production(sites).game_page(game.game_id, game.comments);
  if (!page) return fail(std::string(NO_GAME_PAGE));
  return std::move(*page);
}

Address address(const BrandFile& file, const environment::Settings& sites) {
  if (!is_brand_file(file.path)) return fail(std::string("This file isn\u2019t in the brand kit"));
  return website(sites, "/brand/" + file.path);
}

Address address(const EngineCreate& idea, const environment::Settings& sites) {
  auto page = auth::assistant::engine_create_url(idea.prompt, sites.engine_website_origin + "/create");
  if (!page) return fail(std::string("This idea can\u2019t be opened in Orlume Engine"));
  return std::move(*page);
}

}  // namespace

Result<std::string, std::string> destination_address(const Destination& destination,
                                                     const environment::Settings& sites) {
  // The cast gives std::visit the plain variant base. A new kind of destination needs its own
  // address overload above, or this call does not compile.
  return std::visit([&](const auto& kind) { return address(kind, sites); },
                    static_cast<const Destination::variant&>(destination));
}

}  // namespace orlume::native
