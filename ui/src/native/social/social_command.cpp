#include "orlume/native/social/commands.hpp"
#include "orlume/protocol/command.hpp"
#include "orlume/social/protocol.hpp"

namespace orlume::native::social {

namespace {

namespace kinds = orlume::social;

constexpr daemon::Family<kinds::response::SocialReply, kinds::response::SocialRejected> SOCIAL{};

}  // namespace

async::awaitable<Result<orlume::auth::social::Reply, daemon::PageError>> desktop_social(
    platform::App app, std::string player_id, orlume::auth::social::Action action) {
  // The request itself goes to the daemon; analytics looks at this copy once the outcome is known.
  const orlume::auth::social::Action asked = action;
  auto asking = daemon::request(
      SOCIAL, kinds::command::Social{.player_id = std::move(player_id), .action = std::move(action)});
  auto reply = co_await std::move(asking);
  if (!reply) co_return fail(std::move(reply).error());
  record_social_event(app, asked);
  co_return std::move(reply->reply);
}

}  // namespace orlume::native::social
