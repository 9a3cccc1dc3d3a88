// Signing out here clears the local per-player state first, whatever the daemon then answers;
// signing out everywhere clears it only once the daemon has signed out.

#include "account_command.hpp"
#include "orlume/native/auth/challenge.hpp"
#include "orlume/native/auth/commands.hpp"
#include "orlume/native/connection/neighbours.hpp"

namespace orlume::native::auth {

namespace {

// Ends a pending security check; a password attempt it knows is cancelled at the daemon meanwhile.
void end_security_check(const platform::App& app) {
  if (auto* check = app.state<challenge::Challenge>()) (void)check->cancel(app);
}

}  // namespace

async::awaitable<Result<void, PageError>> desktop_sign_out(platform::App app) {
  auto& around = neighbours(app);
  around.web_games_disconnect(app);
  end_security_check(app);
  co_await around.checkout_invalidate(app);
  auto signing_out = account_command(protocol::command::AuthLogout{});
  co_return co_await std::move(signing_out);
}

async::awaitable<Result<void, PageError>> desktop_sign_out_everywhere(platform::App app) {
  end_security_check(app);
  auto signing_out = account_command(protocol::command::AuthLogoutEverywhere{});
  auto signed_out = co_await std::move(signing_out);
  if (!signed_out) co_return signed_out;
  auto& around = neighbours(app);
  around.web_games_disconnect(app);
  co_await around.checkout_invalidate(app);
  co_return signed_out;
}

}  // namespace orlume::native::auth
