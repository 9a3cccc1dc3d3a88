/*
 * Keeps the registry of web-game windows in step with the account and sends its snapshot to the
 * status channel after a change. Registry changes and their snapshots happen under one lock, so
 * snapshots go out in the order of the changes. Windows that lost their owner are destroyed only
 * after that lock is released.
 */
#include "orlume/native/web_game/games.hpp"

#include "orlume/native/connection/status.hpp"

namespace orlume::native::web_game {

void Owner::publish() const {
  if (!status) return;
  (void)send_status(*status, connection::WebGames{windows.snapshot()});
}

void Owner::close(const std::string& label) {
  windows.close(label);
  publish();
}

void Games::observe(const platform::Channel& channel) {
  std::lock_guard lock(mutex_);
  // A new channel replaces the earlier one and gets the current snapshot at once, without waiting
  // for a change.
  owner_.status = channel;
  owner_.publish();
}

void Games::account(const platform::App& app, const orlume::auth::Account& account) {
  std::optional<std::string> player = orlume::auth::signed_in_player(account);
  std::vector<std::string> taken;
  {
    std::lock_guard lock(mutex_);
    taken = owner_.windows.own(std::move(player), account.revision);
    owner_.publish();
  }
  // Outside the lock, because a destroyed window comes back to the registry through
  // window_destroyed.
  close_windows(app, taken);
}

void Games::disconnect(const platform::App& app) {
  std::vector<std::string> taken;
  {
    std::lock_guard lock(mutex_);
    taken = owner_.windows.disown();
    owner_.publish();
  }
  close_windows(app, taken);
}

void close_windows(const platform::App& app, const std::vector<std::string>& labels) {
  for (const std::string& label : labels) {
    auto window = app.window(label);
    // A label may be reserved before its window exists, or outlive it; there is nothing to destroy
    // then.
    if (!window) continue;
    (void)app.run_on_main([window = std::move(*window)] { (void)window.destroy(); });
  }
}

void window_destroyed(const platform::App& app, const std::string& label) {
  if (auto* games = app.state<Games>()) games->with_owner([&](Owner& owner) { owner.close(label); });
}

}  // namespace orlume::native::web_game
