// Referrals: a read or an invitation forwarded as asked, the player's referral state passed on.

#include "orlume/native/auth/commands.hpp"
#include "orlume/protocol/command.hpp"

namespace orlume::native::auth {

namespace {

constexpr daemon::Family<protocol::response::Referrals, protocol::response::ReferralsRejected> REFERRALS{};

}  // namespace

async::awaitable<Result<orlume::auth::referrals::Snapshot, PageError>> desktop_referrals(
    std::string player_id, orlume::auth::referrals::Action action) {
  auto asking = daemon::request(REFERRALS, protocol::command::Referrals{.player_id = std::move(player_id),
                                                                         .action = std::move(action)});
  auto reply = co_await std::move(asking);
  if (!reply) co_return fail(std::move(reply).error());
  co_return std::move(reply->referrals);
}

}  // namespace orlume::native::auth
