// desktop_catalog and desktop_artwork: a page of the catalogue, and one image by its artwork path.

#include "orlume/catalog/protocol.hpp"
#include "orlume/native/catalog/commands.hpp"
#include "orlume/protocol/command.hpp"

namespace orlume::native::catalog {

namespace {

namespace kinds = orlume::catalog;

constexpr daemon::Family<kinds::response::Catalog> CATALOG{.otherwise =
                                                               "Could not load Orlume's games. Try again."};
constexpr daemon::Family<kinds::response::Artwork> ARTWORK{.otherwise = ARTWORK_UNAVAILABLE};

}  // namespace

async::awaitable<Result<records::Page, PageError>> desktop_catalog(std::optional<std::string> cursor,
                                                                   std::optional<records::Shelf> shelf) {
  return daemon::request_member(CATALOG, kinds::command::Catalog{.cursor = std::move(cursor), .shelf = shelf},
                                &kinds::response::Catalog::page);
}

async::awaitable<Result<std::string, PageError>> desktop_artwork(std::reference_wrapper<Desktop> desktop,
                                                                 std::string path) {
  // Held until the request has ended, never across the answer to the page.
  auto permit = co_await desktop.get().artwork_permits.acquire();
  auto asking = daemon::request(ARTWORK, kinds::command::Artwork{.path = std::move(path)});
  auto reply = co_await std::move(asking);
  permit.release();
  if (!reply) co_return fail(std::move(reply).error());
  co_return std::move(reply->data);
}

}  // namespace orlume::native::catalog
