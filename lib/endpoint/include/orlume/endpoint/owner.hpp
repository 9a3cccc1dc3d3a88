#pragma once
// The user every control directory, socket file and daemon must belong to.

#include <sys/types.h>

namespace orlume::endpoint {

// The process's effective user, read from the system once: the application never changes its user
// while it runs, so a second reading would tell nothing new, and each connection checks against it
// three times.
[[nodiscard]] uid_t effective_user() noexcept;

}  // namespace orlume::endpoint
