#pragma once
// The registry of web-game windows, managed state: it hands out window labels, publishes itself
// to the page as the "web_games" status, and closes every game window when the account changes or
// the connection ends. One plain lock; nothing waits while holding it.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "orlume/auth/account.hpp"
#include "orlume/native/web_game/windows.hpp"
#include "orlume/platform/app.hpp"
#include "orlume/platform/channel.hpp"

namespace orlume::native::web_game {

inline constexpr std::string_view kWindowPrefix = "web-game-";

struct Owner {
  web_game_lifetime::Windows windows;
  // The latest desktop_connect's status channel; kept across a disconnect.
  std::optional<platform::Channel> status;

  // Sends the snapshot on the status channel; a failure is ignored.
  void publish() const;
  // Forgets the window and publishes, also when nothing was forgotten.
  void close(const std::string& label);
};

class Games {
 public:
  void observe(const platform::Channel& channel);
  void account(const platform::App& app, const orlume::auth::Account& account);
  void disconnect(const platform::App& app);

  // Runs `work` on the owner with the lock held.
  template <typename Work>
  decltype(auto) with_owner(Work&& work) {
    std::lock_guard lock(mutex_);
    return work(owner_);
  }

 private:
  std::mutex mutex_;
  Owner owner_;
};

// Asks the main loop to destroy each window that still exists (a destruction: no close request).
void close_windows(const platform::App& app, const std::vector<std::string>& labels);

// The window-event hook's part: a destroyed game window frees its entry.
void window_destroyed(const platform::App& app, const std::string& label);

}  // namespace orlume::native::web_game
