/*
 * Reads the effective user on the first call into a function-local static, whose initialization is
 * thread-safe.
 */
#include "orlume/endpoint/owner.hpp"

#include <unistd.h>

namespace orlume::endpoint {

uid_t effective_user() noexcept {
  static const uid_t user = ::geteuid();
  return user;
}

}  // namespace orlume::endpoint
