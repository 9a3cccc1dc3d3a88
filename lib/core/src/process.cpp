#include "orlume/core/process.hpp"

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

}  // namespace orlume
