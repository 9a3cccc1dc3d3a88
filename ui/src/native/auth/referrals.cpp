// Referrals: a read or an invitation forwarded as asked, the player's referral state passed on.

#include "orlume/native/auth/commands.hpp"
#include "orlume/protocol/command.hpp"

namespace orlume::native::auth {

namespace {

constexpr daemon::Family<protocol::response::Referrals, protocol::response::ReferralsRejected> REFERRALS{};

}  // namespace

async::awaitable<Result<orlume::auth::referrals::Snapshot, PageError>> desktop_referrals(
    std::string player_id, orlume::auth::referrals::Action action) {
  return daemon::request_member(
      REFERRALS, protocol::command::Referrals{.player_id = std::move(player_id), .action = std::move(action)},
      &protocol::response::Referrals::referrals);
}

}  // namespace orlume::native::auth
