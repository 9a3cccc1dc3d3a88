// Onboarding forwards one request and passes the daemon's snapshot on; analytics learns the age band
// before the page does.

#include "orlume/native/auth/commands.hpp"
#include "orlume/native/telemetry/analytics_setup.hpp"

namespace orlume::native::auth {

namespace {

constexpr daemon::Family<protocol::response::Onboarding, protocol::response::OnboardingRejected> ONBOARDING{};

}  // namespace

async::awaitable<Result<orlume::auth::onboarding::Snapshot, PageError>> desktop_onboarding(
    platform::App app, std::string player_id, orlume::auth::onboarding::Action action) {
  auto asking = daemon::request(ONBOARDING, protocol::command::Onboarding{.player_id = std::move(player_id),
                                                                          .action = std::move(action)});
  auto reply = co_await std::move(asking);
  if (!reply) co_return fail(std::move(reply).error());
  const auto& snapshot = reply->onboarding;
  analytics::with(app, [&](orlume::analytics::Analytics& state) {
    state.onboarding(snapshot.user_id, snapshot.age_band);
  });
  co_return std::move(reply->onboarding);
}

}  // namespace orlume::native::auth
