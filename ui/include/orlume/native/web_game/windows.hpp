#pragma once
// The bookkeeping of the signed-in player's web-game windows: which game has which window label,
// for which player and account revision. At most one window per game; labels are never reused in
// one run. Not locked: native::web_game::Games holds the lock.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orlume/native/connection/status.hpp"

namespace orlume::native::web_game_lifetime {

namespace open {
struct Opened {
  std::string label;
};
struct Existing {
  std::string label;
};
struct Refused {};
}  // namespace open
using Opening = std::variant<open::Opened, open::Existing, open::Refused>;

class Windows {
 public:
  // A label for the game's window: a new one, the one it has, or none when `player_id` is not the
  // owner (or the labels ran out).
  Opening open(const std::string& player_id, const std::string& game_id);
  // Whether `label` is still the window of that game for that player.
  [[nodiscard]] bool current(const std::string& player_id, const std::string& game_id,
                             const std::string& label) const;
  void close(const std::string& label);
  [[nodiscard]] Snapshot snapshot() const;

  // A new owner (player and revision); every label is taken out when it differs from the current
  // one, and returned for closing.
  std::vector<std::string> own(std::optional<std::string> player, std::uint64_t revision);
  // No owner; every label is taken out and returned for closing.
  std::vector<std::string> disown();
  [[nodiscard]] bool has_label(const std::string& label) const;

 private:
  std::vector<std::string> take_all();

  std::optional<std::uint64_t> account_revision_;
  std::optional<std::string> player_;
  std::uint64_t counter_ = 0;
  std::map<std::string, std::string> windows_;  // game id to label
};

}  // namespace orlume::native::web_game_lifetime
