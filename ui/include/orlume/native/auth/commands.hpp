#pragma once
// Accounts and sign-in: the page's commands. The daemon owns the session and decides every outcome;
// these bodies forward one request each (two for a sign-in whose address cannot be opened) and do
// the local work around it. The page learns the new account from the pushed account snapshots.

#include <functional>
#include <optional>
#include <string>

#include "orlume/auth/onboarding.hpp"
#include "orlume/auth/passport.hpp"
#include "orlume/auth/referrals.hpp"
#include "orlume/auth/settings.hpp"
#include "orlume/auth/sign_in.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/core/result.hpp"
#include "orlume/native/daemon/request.hpp"
#include "orlume/native/kit/desktop.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native::auth {

using daemon::PageError;

// Starts a provider sign-in and opens its authorization address in the player's browser.
async::awaitable<Result<void, PageError>> desktop_sign_in(platform::App app,
                                                          orlume::auth::SignInProvider provider);
// Calls off a pending sign-in at the daemon: the password attempt the security check knows, or else
// a provider sign-in.
async::awaitable<Result<void, PageError>> desktop_cancel_sign_in(platform::App app);
// Resets the web games and the payment session, then asks the daemon to sign out.
async::awaitable<Result<void, PageError>> desktop_sign_out(platform::App app);
// Asks the daemon first; resets the web games and the payment session only when it signed out.
async::awaitable<Result<void, PageError>> desktop_sign_out_everywhere(platform::App app);
// E-mail and password through the security check; null once the daemon answers with the account.
async::awaitable<Result<void, PageError>> desktop_password_sign_in(platform::App app, std::string email,
                                                                   orlume::auth::Password password);
// A new account through the security check; the daemon's outcome.
async::awaitable<Result<orlume::auth::SignUp, PageError>> desktop_sign_up(platform::App app,
                                                                          std::string email,
                                                                          orlume::auth::Password password);
// Asks for a password-reset mail through the security check.
async::awaitable<Result<void, PageError>> desktop_reset_password(platform::App app, std::string email);
// One onboarding request for the player; the daemon's snapshot, also handed to analytics.
async::awaitable<Result<orlume::auth::onboarding::Snapshot, PageError>> desktop_onboarding(
    platform::App app, std::string player_id, orlume::auth::onboarding::Action action);
// One settings action for the player; the daemon's reply.
async::awaitable<Result<orlume::auth::settings::Reply, PageError>> desktop_settings(
    std::string player_id, orlume::auth::settings::Action action);
// A read or an invitation for the player; the player's referral state.
async::awaitable<Result<orlume::auth::referrals::Snapshot, PageError>> desktop_referrals(
    std::string player_id, orlume::auth::referrals::Action action);
// One page of the player's passport; none for the first.
async::awaitable<Result<orlume::auth::passport::Page, PageError>> desktop_passport(
    std::string player_id, std::optional<std::string> cursor);
// A stamp's image as the page shows it, under one of the artwork permits.
async::awaitable<Result<std::string, PageError>> desktop_passport_artwork(
    std::reference_wrapper<Desktop> desktop, std::string url, std::string digest);

}  // namespace orlume::native::auth
