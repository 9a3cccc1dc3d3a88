// The library: its watch, installs (private test versions' too), per-game actions and library management over
// the demo world of library_world.hpp. Each accepted request changes the library at once and keeps it moving
// (downloads, checks, moves, game runs) a few steps a second, every change pushed on the library watches.

#include "../replies.hpp"
#include "account.hpp"
#include "commerce_world.hpp"
#include "domains.hpp"
#include "game_prompts.hpp"
#include "library_world.hpp"
#include "orlume/catalog/protocol.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {
namespace {

// Must stay equal to STEP_SECONDS in library_world.cpp (0.25 s), which turns a speed into the
// bytes one step receives. A different period here would make downloads faster or slower than the
// speed they show.
constexpr auto LIBRARY_STEP = std::chrono::milliseconds{250};

protocol::Response install_rejected(Problem problem) {
  return library::response::InstallRejected{protocol::VERSION, problem};
}

protocol::Response install_sign_in_required() {
  return install_rejected(Problem::sign_in_required);
}

// Gives nullptr both for no state and for a state that holds another kind of response. The pointer
// looks into that state, so callers copy the snapshot before they change it.
const library::Snapshot* library_of(const protocol::Response* state) {
  const auto* reply = state != nullptr ? std::get_if<library::response::Library>(state) : nullptr;
  return reply != nullptr ? &reply->library : nullptr;
}

// The empty list is static because the function returns a reference, which must outlive the call
// when no catalogue is loaded.
const std::vector<catalog::Game>& catalogue(World::Turn& world) {
  static const std::vector<catalog::Game> none;
  const protocol::Response* state = world.state(CATALOG_DATA);
  const auto* page = state != nullptr ? std::get_if<catalog::response::Catalog>(state) : nullptr;
  return page != nullptr ? page->page.items : none;
}

// Advances a copy of the library by one step and publishes it only if something changed. Its
// result tells whether anything still moves.
bool step(World::Turn& world) {
  const library::Snapshot* current = library_of(world.state(LIBRARY_DATA));
  if (current == nullptr) return false;
  library::Snapshot next = *current;
  bool changed = false;
  const bool moving = LibraryWorld::held_by(world).advance(next, changed);
  // Asks are taken on each step, changed or not, because a purchase ask by itself does not mark
  // the library as changed.
  for (const auto& ask : LibraryWorld::held_by(world).take_purchase_asks()) raise_game_prompt(world, ask);
  if (changed) {
    ++next.revision;
    world.change(LIBRARY_DATA, library::response::Library{protocol::VERSION, std::move(next)});
  }
  return moving;
}

// Applies a change to a copy of the library: a problem is the rejection, otherwise the new library
// is pushed and answered, and the world keeps moving.
template <typename Change>
Reply changing(Visit& visit, Change&& change) {
  // Comes before the change runs, so a request without a signed-in player touches neither the
  // library nor the world beside it.
  if (!signed_in_player(visit.world())) return answer(install_rejected(Problem::sign_in_required));
  const library::Snapshot* current = library_of(visit.state());
  if (current == nullptr) return answer(rejected(protocol::Problem::invalid_request));
  library::Snapshot next = *current;
  // On a problem the copy is dropped, so even an item already added to it disappears. The world's
  // own maps and counters are not copied and do not roll back, so a change must make its checks
  // before it touches them.
  if (auto problem = change(next)) return answer(install_rejected(*problem));
  ++next.revision;
  library::response::Library reply{protocol::VERSION, std::move(next)};
  // The watches get a copy of the reply and the request gets the original, so both carry the same
  // revision.
  visit.change(reply);
  visit.step_every(LIBRARY_STEP, &step);
  return answer(std::move(reply));
}

// A watch starts the steps too, because the library can begin with a download under way before any
// request is made.
Reply follow_library(Visit& visit) {
  visit.step_every(LIBRARY_STEP, &step);
  return follow_state(visit);
}

Reply install(const library::command::Install& asked, Visit& visit) {
  // Catalogue and ownership are looked up here because LibraryWorld::install sees only the
  // library. Without a player nothing counts as bought, and changing then rejects the request.
  const auto& games = catalogue(visit.world());
  const auto player = signed_in_player(visit.world());
  const bool bought = player && owns_game(visit.world(), *player, asked.game_id);
  return changing(visit, [&](library::Snapshot& library) {
    return LibraryWorld::held_by(visit.world()).install(library, asked, games, bought);
  });
}

Reply download(const library::command::Download& asked, Visit& visit) {
  return changing(visit, [&](library::Snapshot& library) {
    return LibraryWorld::held_by(visit.world()).act(library, asked.game_id, asked.action);
  });
}

Reply manage(const library::command::LibraryManage& asked, Visit& visit) {
  return changing(visit, [&](library::Snapshot& library) {
    return LibraryWorld::held_by(visit.world()).manage(library, asked.action);
  });
}

Reply private_install(const library::command::PrivateInstall& asked, Visit& visit) {
  return changing(visit, [&](library::Snapshot& library) {
    return LibraryWorld::held_by(visit.world()).install_private(library, asked);
  });
}

// Only the private release the library holds for that game.
Reply private_download(const library::command::PrivateDownload& asked, Visit& visit) {
  return changing(visit, [&](library::Snapshot& library) -> std::optional<Problem> {
    const auto item = std::ranges::find(library.items, asked.game_id, &library::Item::game_id);
    // An unknown game and a game held under another release get the same answer, and act is not
    // reached for either.
    if (item == library.items.end() || item->private_release_id != asked.release_id)
      return Problem::invalid_release;
    return LibraryWorld::held_by(visit.world()).act(library, asked.game_id, asked.action);
  });
}

}  // namespace

std::span<const Row> library_rows() {
  // Static storage keeps the rows alive for the returned span, which does not own them.
  static constexpr Row ROWS[] = {
      row<protocol::Command::LibraryWatch, &follow_library>(LIBRARY_DATA),
      row<protocol::Command::LibraryManage, &manage>(LIBRARY_DATA),
      row<protocol::Command::Install, &install>(LIBRARY_DATA),
      row<protocol::Command::Download, &download>(LIBRARY_DATA),
      row<protocol::Command::PrivateInstall, &private_install>(LIBRARY_DATA, &install_sign_in_required),
      row<protocol::Command::PrivateDownload, &private_download>(LIBRARY_DATA, &install_sign_in_required),
  };
  return ROWS;
}

}  // namespace orlume::stand_in::domains
