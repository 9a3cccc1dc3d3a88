// Hooks of the account commands, the connection and the self-update.

#include <utility>

#include "orlume/analytics/analytics.hpp"

namespace orlume::analytics {

// Turns account pushes, age answers and sign-in notes into changes of the analytics state. A new
// user id clears the age band, so recording stays closed until onboarding() supplies one for that
// same id. Queued data is wiped by forget() when the account changes, signs out or loses
// eligibility.
void Analytics::account(AccountStatus new_status, std::optional<std::string_view> user_id) {
  if (new_status == AccountStatus::rate_limited) return;
  const std::optional<AccountStatus> previous = std::exchange(status, new_status);
  if (new_status == AccountStatus::signed_in && user_id) {
    if (account_id == *user_id) return;
    if (account_id) forget();
    account_id = std::string(*user_id);
    age_band.reset();
    // A first push, or one after restoring or signed_in, resumes a session or switches accounts,
    // so it counts as no sign-in. Going from signed_out to signed_in leaves a pending one for
    // release().
    const bool restored =
        !previous || previous == AccountStatus::restoring || previous == AccountStatus::signed_in;
    if (!restored) pending_sign_in = PendingSignIn{std::exchange(sign_in_method, std::nullopt)};
    return;
  }
  if (new_status == AccountStatus::signed_out && account_id) {
    forget();
    account_id.reset();
    signed_up = false;
    age_band.reset();
  }
}

void Analytics::account(const AccountState& pushed) {
  std::optional<std::string_view> user_id;
  if (pushed.player) user_id = pushed.player->user_id;
  account(pushed.status, user_id);
}

void Analytics::onboarding(std::string_view player_id, std::optional<AgeBand> band) {
  if (!account_id || *account_id != player_id) return;
  const bool before = eligible();
  age_band = band;
  const bool after = eligible();
  // Acting on the change alone keeps a repeated answer from wiping or releasing twice.
  if (after && !before) release();
  if (before && !after) forget();
}

void Analytics::remember_sign_in(std::string method, bool sign_up) {
  sign_in_method = std::move(method);
  if (sign_up) signed_up = true;
}

void Analytics::update_ready() {
  (void)record("app_update_ready", {});
}

}  // namespace orlume::analytics
