// The passport: a page of the player's stamps, and one stamp's image by the reference the page was
// given. Stamp images share the artwork permits with the catalogue's.

#include "orlume/catalog/protocol.hpp"
#include "orlume/native/auth/commands.hpp"
#include "orlume/native/catalog/commands.hpp"
#include "orlume/protocol/command.hpp"

namespace orlume::native::auth {

namespace {

constexpr daemon::Family<protocol::response::Passport, protocol::response::PassportRejected> PASSPORT{};
constexpr daemon::Family<orlume::catalog::response::Artwork> PASSPORT_ARTWORK{
    .otherwise = catalog::ARTWORK_UNAVAILABLE};

}  // namespace

async::awaitable<Result<orlume::auth::passport::Page, PageError>> desktop_passport(
    std::string player_id, std::optional<std::string> cursor) {
  return daemon::request_member(
      PASSPORT, protocol::command::Passport{.player_id = std::move(player_id), .cursor = std::move(cursor)},
      &protocol::response::Passport::passport);
}

async::awaitable<Result<std::string, PageError>> desktop_passport_artwork(
    std::reference_wrapper<Desktop> desktop, std::string url, std::string digest) {
  // Held until the request has ended, never across the answer to the page.
  auto permit = co_await desktop.get().artwork_permits.acquire();
  auto asking = daemon::request(PASSPORT_ARTWORK, protocol::command::PassportArtwork{
                                                      .url = std::move(url), .digest = std::move(digest)});
  auto reply = co_await std::move(asking);
  permit.release();
  if (!reply) co_return fail(std::move(reply).error());
  co_return std::move(reply->data);
}

}  // namespace orlume::native::auth
