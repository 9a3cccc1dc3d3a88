/*
 * Holds at most one pending invitation, for a limited time. Opening another replaces it under a
 * new id, and the id of a replaced, closed or expired one finds nothing.
 */
#include "orlume/native/private_versions/invitations.hpp"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace orlume::native::private_versions {

std::uint64_t Invitations::open(records::Invitation invitation) {
  std::lock_guard lock(mutex_);
  if (last_request_id_ == std::numeric_limits<std::uint64_t>::max()) {
    // Never wraps: a reused id could reach another invitation.
    std::fputs("invitation notice exhausted\n", stderr);
    std::abort();
  }
  const std::uint64_t request_id = ++last_request_id_;
  pending_.reset();  // the old token is wiped as it goes
  pending_.emplace(
      Opened{.invitation = std::move(invitation), .opened_at = monotonic_(), .request_id = request_id});
  return request_id;
}

// Takes no lock itself: the caller must hold mutex_ for as long as it uses the pointer.
Opened* Invitations::usable(std::uint64_t request_id) {
  if (!pending_) return nullptr;
  const auto elapsed = monotonic_() - pending_->opened_at;
  // Age counts in whole seconds, and reaching kLifetime ends the invitation whichever id was asked
  // for.
  if (elapsed.count() > 0 && std::chrono::floor<std::chrono::seconds>(elapsed) >= kLifetime) {
    pending_.reset();
    return nullptr;
  }
  if (pending_->request_id != request_id) return nullptr;
  return &*pending_;
}

void Invitations::close(std::uint64_t request_id) {
  std::lock_guard lock(mutex_);
  if (pending_ && pending_->request_id == request_id) pending_.reset();
}

}  // namespace orlume::native::private_versions
