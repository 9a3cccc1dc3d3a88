// The passport, per player: the demo data holds the demo player's stamps, served three to a page
// under cursors the daemon hands out; any other player starts with none. A stamp's artwork is drawn
// only for a url and digest that some passport handed out, never fetched from the url.

#include <string>
#include <vector>

#include "../replies.hpp"
#include "account.hpp"
#include "artwork_image.hpp"
#include "domains.hpp"
#include "orlume/auth/protocol.hpp"
#include "orlume/catalog/protocol.hpp"
#include "orlume/protocol/limits.hpp"
#include "passport_book.hpp"

namespace orlume::stand_in::domains {
namespace {

namespace passport = auth::passport;

constexpr std::size_t STAMPS_PAGE = 3;

protocol::Response passport_sign_in_required() {
  return protocol::response::PassportRejected{protocol::VERSION, passport::Problem::sign_in_required};
}

std::vector<passport::Item> items_in(const protocol::Response* state, const std::string& player) {
  const auto* book = state != nullptr ? std::get_if<protocol::response::Passport>(state) : nullptr;
  if (book == nullptr || book->passport.player_id != player) return {};
  return book->passport.items;
}

// Every stamp of the player: kept once changed, else the demo data's when they are theirs.
std::vector<passport::Item> stamps_of(World::Turn& world, const std::string& player) {
  if (const protocol::Response* kept = world.kept(PASSPORT_DATA, player)) return items_in(kept, player);
  return items_in(world.state(PASSPORT_DATA), player);
}

std::string cursor_at(std::size_t offset) {
  return "passport-page-" + std::to_string(offset);
}

// The offset a cursor handed out stands for; none for any other text.
std::optional<std::size_t> offset_of(const std::optional<std::string>& cursor, std::size_t size) {
  if (!cursor) return 0;
  for (std::size_t offset = STAMPS_PAGE; offset < size; offset += STAMPS_PAGE)
    if (cursor_at(offset) == *cursor) return offset;
  return std::nullopt;
}

Reply page(const protocol::command::Passport& asked, Visit& visit) {
  const std::vector<passport::Item> stamps = stamps_of(visit.world(), asked.player_id);
  const auto offset = offset_of(asked.cursor, stamps.size());
  if (!offset)
    return answer(
        protocol::response::PassportRejected{protocol::VERSION, passport::Problem::invalid_request});
  const std::size_t end = std::min(stamps.size(), *offset + STAMPS_PAGE);
  passport::Page reply{.player_id = asked.player_id,
                       .items = {stamps.begin() + static_cast<std::ptrdiff_t>(*offset),
                                 stamps.begin() + static_cast<std::ptrdiff_t>(end)},
                       .next_cursor = end < stamps.size() ? std::optional(cursor_at(end)) : std::nullopt};
  return answer(protocol::response::Passport{protocol::VERSION, std::move(reply)});
}

bool handed_out(const std::vector<passport::Item>& stamps, const protocol::command::PassportArtwork& asked) {
  for (const passport::Item& item : stamps)
    if (item.artwork && item.artwork->url == asked.url && item.artwork->digest == asked.digest) return true;
  return false;
}

Reply stamp_artwork(const protocol::command::PassportArtwork& asked, Visit& visit) {
  const std::optional<auth::Player> player = signed_in_account_player(visit.world());
  if (!player || !handed_out(stamps_of(visit.world(), player->user_id), asked))
    return answer(rejected(protocol::Problem::invalid_request));
  return answer(catalog::response::Artwork{protocol::VERSION, artwork_image(asked.url)});
}

}  // namespace

void grant_stamp(World::Turn& world, const std::string& player, passport::Item item) {
  std::vector<passport::Item> stamps = stamps_of(world, player);
  for (const passport::Item& held : stamps)
    if (held.definition_id == item.definition_id) return;
  stamps.insert(stamps.begin(), std::move(item));
  world.keep(PASSPORT_DATA, player,
             protocol::response::Passport{protocol::VERSION, {player, std::move(stamps), std::nullopt}});
}

std::span<const Row> passport_rows() {
  static constexpr Row ROWS[] = {
      row<protocol::Command::Passport, &page>(PASSPORT_DATA, &passport_sign_in_required),
      row<protocol::Command::PassportArtwork, &stamp_artwork>(PASSPORT_DATA),
  };
  return ROWS;
}

}  // namespace orlume::stand_in::domains
