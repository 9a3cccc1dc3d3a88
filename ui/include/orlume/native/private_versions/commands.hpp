#pragma once
// The private-version commands: redeem the pending invitation, install its macOS build, act on an
// installed private release, dismiss the invitation. Failures are bare problem codes: the redeem
// problems for a join, the install family's for an install or a download.

#include <cstdint>
#include <string>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/result.hpp"
#include "orlume/library/private_versions.hpp"
#include "orlume/library/snapshot.hpp"
#include "orlume/native/daemon/request.hpp"
#include "orlume/native/private_versions/invitations.hpp"

namespace orlume::native::private_versions {

async::awaitable<Result<records::Snapshot, daemon::PageError>> desktop_private_join(Invitations& invitations,
                                                                                    std::uint64_t request_id,
                                                                                    std::string player_id);
async::awaitable<Result<void, daemon::PageError>> desktop_private_install(Invitations& invitations,
                                                                          std::uint64_t request_id,
                                                                          std::string player_id);
async::awaitable<Result<void, daemon::PageError>> desktop_private_download(std::string player_id,
                                                                           std::string game_id,
                                                                           std::string release_id,
                                                                           orlume::library::Action action);
void desktop_private_close(Invitations& invitations, std::uint64_t request_id);

}  // namespace orlume::native::private_versions
