/*
 * Sets process-wide behaviour: writing to a closed pipe fails with EPIPE instead of killing the
 * process, and descriptors above standard error that are open now close on exec.
 */
#include "orlume/core/process.hpp"

#include <linux/close_range.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace orlume {

IoResult<void> ignore_sigpipe() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  if (::sigaction(SIGPIPE, &action, nullptr) != 0) return fail(IoError::from_errno(errno));
  return {};
}

IoResult<void> keep_descriptors_from_children() {
  if (::close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
    return fail(IoError::from_errno(errno));
  return {};
}

}  // namespace orlume
