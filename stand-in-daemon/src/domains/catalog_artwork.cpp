// The catalogue's artwork: a picture for every path the store handed out (and the ideas' uploads and
// the item shop's images), drawn from the path.

#include <algorithm>
#include <string>

#include "../replies.hpp"
#include "artwork_image.hpp"
#include "catalog_handlers.hpp"
#include "catalog_listing.hpp"
#include "ideas_board.hpp"
#include "item_shop_world.hpp"
#include "orlume/catalog/protocol.hpp"

namespace orlume::stand_in::domains {
namespace {

// Every artwork path the catalogue hands out.
bool handed_out(const Visit& visit, const std::string& path) {
  for (const catalog::Game& game : catalogue(visit)) {
    if (game.artwork == path) return true;
    for (const auto* art :
         {&game.art.key_art, &game.art.capsule_tall, &game.art.capsule_wide, &game.art.icon}) {
      if (*art && (*art)->path == path) return true;
    }
    if (std::ranges::find(game.screenshots, path) != game.screenshots.end()) return true;
    if (std::ranges::find(game.full_screenshots, path) != game.full_screenshots.end()) return true;
  }
  return false;
}

}  // namespace

Reply artwork(const catalog::command::Artwork& asked, Visit& visit) {
  if (auto uploaded = idea_image(visit, asked.path))
    return answer(catalog::response::Artwork{protocol::VERSION, std::move(*uploaded)});
  if (!handed_out(visit, asked.path) && !shop_hands_out(visit.world(), asked.path))
    return answer(rejected(protocol::Problem::invalid_request));
  return answer(catalog::response::Artwork{protocol::VERSION, artwork_image(asked.path)});
}

}  // namespace orlume::stand_in::domains
