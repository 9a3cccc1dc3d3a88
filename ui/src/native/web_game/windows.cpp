/*
 * Holds one window label per game for the player who currently owns the registry. Opening a game
 * reserves its label before a window exists, and the slower launch later asks whether that label
 * is still current. A change of owner empties the registry and hands the labels back, so the
 * caller can destroy their windows. Nothing here locks; callers must serialize access.
 */
#include "orlume/native/web_game/windows.hpp"

#include <limits>

namespace orlume::native::web_game_lifetime {

Opening Windows::open(const std::string& player_id, const std::string& game_id) {
  if (!player_ || *player_ != player_id) return open::Refused{};
  if (auto found = windows_.find(game_id); found != windows_.end()) return open::Existing{found->second};
  if (counter_ == std::numeric_limits<std::uint64_t>::max()) return open::Refused{};
  // The counter never goes back, so a label is not reused: after web-game-5 closes, the same game
  // opens as web-game-6.
  ++counter_;
  std::string label = "web-game-" + std::to_string(counter_);
  windows_.emplace(game_id, label);
  return open::Opened{std::move(label)};
}

// The label must match as well as the game: if the game was closed and reopened during a launch,
// the older launch fails here.
bool Windows::current(const std::string& player_id, const std::string& game_id,
                      const std::string& label) const {
  if (!player_ || *player_ != player_id) return false;
  const auto found = windows_.find(game_id);
  return found != windows_.end() && found->second == label;
}

// An unknown label changes nothing, so closing twice is harmless.
void Windows::close(const std::string& label) {
  std::erase_if(windows_, [&](const auto& entry) { return entry.second == label; });
}

bool Windows::has_label(const std::string& label) const {
  for (const auto& [game, window] : windows_) {
    if (window == label) return true;
  }
  return false;
}

Snapshot Windows::snapshot() const {
  Snapshot snapshot{.player_id = player_, .account_revision = account_revision_, .games = {}};
  for (const auto& [game, window] : windows_) snapshot.games.push_back({game, window});
  return snapshot;
}

// Returns the labels of windows that lost their owner, or nothing when player and revision are
// both unchanged and the games stay open.
std::vector<std::string> Windows::own(std::optional<std::string> player, std::uint64_t revision) {
  // The same player at a new revision is a new owner too.
  if (player_ == player && account_revision_ == revision) return {};
  std::vector<std::string> taken = take_all();
  player_ = std::move(player);
  account_revision_ = revision;
  return taken;
}

std::vector<std::string> Windows::disown() {
  player_.reset();
  account_revision_.reset();
  return take_all();
}

std::vector<std::string> Windows::take_all() {
  std::vector<std::string> labels;
  for (auto& [game, window] : windows_) labels.push_back(std::move(window));
  // The labels were moved out, so the entries left behind must go before anyone reads them.
  windows_.clear();
  return labels;
}

}  // namespace orlume::native::web_game_lifetime
