/*
 * Takes an opened invitation through joining, installing and closing, and passes on download
 * actions for private releases. Joining redeems the token through the daemon and keeps the
 * returned snapshot in the invitation's slot. Installing reads that snapshot, so it needs an
 * earlier join with the same request id and player. The slot can close or expire while the daemon
 * is answering, which is why joining looks it up twice.
 */
#include "orlume/native/private_versions/commands.hpp"

#include <algorithm>
#include <utility>

#include "orlume/library/protocol.hpp"
#include "orlume/native/library/commands.hpp"

namespace orlume::native::private_versions {

namespace {

namespace kinds = orlume::library;
using daemon::PageError;

constexpr daemon::Family<kinds::response::PrivateVersion, kinds::response::PrivateVersionRejected> REDEEM{};

PageError code(std::string_view text) {
  return PageError(text);
}

}  // namespace

async::awaitable<Result<records::Snapshot, PageError>> desktop_private_join(Invitations& invitations,
                                                                            std::uint64_t request_id,
                                                                            std::string player_id) {
  auto invitation = invitations.with(request_id, [](Opened& opened) {
    // An earlier result is dropped before asking again, so a failed retry leaves nothing to
    // install.
    opened.redeemed.reset();
    // The slot keeps its own invitation, so joining can be tried again after a failure.
    return opened.invitation.clone();
  });
  if (!invitation) co_return fail(code("invalid_request"));
  auto asking =
      daemon::request(REDEEM, kinds::command::PrivateVersionRedeem{
                                  .player_id = player_id, .invitation = invitation->token().clone()});
  // The request holds its own clone of the token, so this copy is destroyed before the wait
  // instead of staying in the coroutine for its whole length.
  invitation.reset();
  auto reply = co_await std::move(asking);
  if (!reply) co_return fail(std::move(reply).error());
  records::Snapshot& snapshot = reply->snapshot;
  // A reply for another player is refused before anything is stored.
  if (snapshot.player_id != player_id) co_return fail(code("unavailable"));
  if (!snapshot.version.validate_current(invitations.utc_clock())) co_return fail(code("invalid_response"));
  // If the invitation was closed, replaced or expired during the wait, its id finds nothing. The
  // snapshot is then discarded and the caller gets invalid_request, even though the daemon
  // accepted the token.
  const bool stored = invitations
                          .with(request_id,
                                [&](Opened& opened) {
                                  opened.redeemed = snapshot;
                                  return true;
                                })
                          .has_value();
  if (!stored) co_return fail(code("invalid_request"));
  co_return std::move(snapshot);
}

async::awaitable<Result<void, PageError>> desktop_private_install(Invitations& invitations,
                                                                  std::uint64_t request_id,
                                                                  std::string player_id) {
  // Two layers of optional: the outer one is empty when the id has no usable invitation, the inner
  // one when that invitation has not been redeemed. They lead to different error codes.
  auto redeemed = invitations.with(request_id, [](Opened& opened) { return opened.redeemed; });
  if (!redeemed) co_return fail(code("invalid_release"));
  if (!*redeemed || (*redeemed)->player_id != player_id) co_return fail(code("sign_in_required"));
  // This moves from a copy; the slot keeps its snapshot, so the install can be asked for again.
  records::Version version = std::move((*redeemed)->version);
  // This computer installs the macOS build; the version is not checked again.
  std::erase_if(version.targets, [](const records::Target& target) { return target.platform != "macos"; });
  auto asking = library::install_command(
      kinds::command::PrivateInstall{.player_id = std::move(player_id), .version = std::move(version)});
  co_return co_await std::move(asking);
}

// Works from the ids alone and does not touch the invitation slot, so it does not depend on an
// invitation still being open.
async::awaitable<Result<void, PageError>> desktop_private_download(std::string player_id, std::string game_id,
                                                                   std::string release_id,
                                                                   orlume::library::Action action) {
  auto asking = library::install_command(kinds::command::PrivateDownload{.player_id = std::move(player_id),
                                                                         .game_id = std::move(game_id),
                                                                         .release_id = std::move(release_id),
                                                                         .action = action});
  co_return co_await std::move(asking);
}

void desktop_private_close(Invitations& invitations, std::uint64_t request_id) {
  invitations.close(request_id);
}

}  // namespace orlume::native::private_versions
