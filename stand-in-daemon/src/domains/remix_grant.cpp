// Remix grants: a signed pack download of a remixable game that is out, expiring an hour later.

#include <fmt/chrono.h>

#include <chrono>
#include <ctime>
#include <string>

#include "catalog_handlers.hpp"
#include "catalog_listing.hpp"
#include "catalog_store.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/mods/protocol.hpp"
#include "orlume/mods/remix_grant.hpp"

namespace orlume::stand_in::domains {
namespace {

namespace marks = orlume::auth::game_page;

constexpr std::chrono::hours GRANT_LIFETIME{1};

// A pack download of the game's exported project, as the downloads service would sign it.
mods::RemixGrant pack_download(const catalog::Game& game) {
  std::string digest;
  for (int part = 0; part < 8; ++part)
    digest += fmt::format("{:08x}", stable_number(std::to_string(part) + "/pack/" + game.id, 1ULL << 32));
  const std::time_t expiry =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + GRANT_LIFETIME);
  return {.url = "https://downloads.orlume.games/v1/games/" + game.id + "/" + digest + ".pck",
          .sha256 = digest,
          .size = 40'000'000 + stable_number(game.id + "/pack-size", 200'000'000),
          .expires_at = fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(expiry))};
}

}  // namespace

// Only a remixable game that is out gets a grant.
Reply remix(const mods::command::Remix& asked, Visit& visit) {
  const catalog::Game* game = game_named(visit, asked.game_id);
  if (game == nullptr || game->id != asked.game_id)
    return answer(game_page_rejected(marks::Problem::not_found));
  if (!game->spinnable || game->upcoming) return answer(game_page_rejected(marks::Problem::forbidden));
  return answer(mods::response::Remix{protocol::VERSION, json::to_value(pack_download(*game))});
}

}  // namespace orlume::stand_in::domains
