#pragma once
// The library's demo world: what the player's requests do to the library and how installs,
// downloads, update checks, library moves and game runs go on over time. The library itself is the
// domain's state (a snapshot); this keeps what moves beside it: each download's kind, each running
// game's process. Handlers reach it only inside a world turn.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../world.hpp"
#include "orlume/catalog/game.hpp"
#include "orlume/library/protocol.hpp"

namespace orlume::stand_in::domains {

using acquisition::Problem;

class LibraryWorld {
 public:
  // The world's downloads and running games, reached through its turn; games still open when the
  // world ends are closed with it.
  static LibraryWorld& held_by(World::Turn& world);
  ~LibraryWorld();

  // Adds a catalogue game to the library and queues its download. A game that is not free must be
  // in the library already or `bought`.
  std::optional<Problem> install(library::Snapshot& library, const library::command::Install& asked,
                                 const std::vector<catalog::Game>& catalogue, bool bought);
  // Adds a redeemed private version's build as its own library entry and queues its download.
  std::optional<Problem> install_private(library::Snapshot& library,
                                         const library::command::PrivateInstall& asked);
  std::optional<Problem> act(library::Snapshot& library, const std::string& game_id, library::Action action);
  std::optional<Problem> manage(library::Snapshot& library, const library::manage::Management& request);

  // One step of time; `changed` tells whether the library changed. False once nothing moves.
  bool advance(library::Snapshot& library, bool& changed);

  // A running game asked for an in-game purchase.
  struct PurchaseAsk {
    pid_t pid = 0;
    std::string game_id;
    std::string title;
  };
  // The purchases the running games asked for since the last call.
  [[nodiscard]] std::vector<PurchaseAsk> take_purchase_asks() { return std::exchange(asks_, {}); }

 private:
  enum class Kind : std::uint8_t { install, update, repair };
  struct Download {
    Kind kind = Kind::install;
    library::UpdateTrigger trigger = library::UpdateTrigger::manual;
    int verify_steps = 0;
  };
  struct Run {
    pid_t pid = 0;
    std::chrono::steady_clock::time_point started;
    int asks = -1;  // the game's output, where it asks for purchases
    std::string title;
  };

  std::optional<Problem> play(library::Snapshot& library, library::Item& item, const std::string& program);
  void queue(library::Item& item, Kind kind, library::UpdateTrigger trigger);
  void launch(library::Snapshot& library, library::Item& item);
  library::Item* next_download(library::Snapshot& library);
  bool advance_downloads(library::Snapshot& library);
  bool advance_runs(library::Snapshot& library);
  bool advance_management(library::Snapshot& library);
  void finish(library::Snapshot& library, library::Item& item);
  [[nodiscard]] bool busy(const library::Snapshot& library) const;

  std::map<std::string, Download> downloads_;  // by game id
  std::map<std::string, Run> runs_;
  std::vector<PurchaseAsk> asks_;
  int checking_steps_ = 0;
  int moving_steps_ = 0;
  std::string moving_to_;
};

}  // namespace orlume::stand_in::domains
