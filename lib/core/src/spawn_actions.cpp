#include "orlume/core/spawn_actions.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace orlume {

SpawnActions::SpawnActions() {
  ::posix_spawn_file_actions_init(&actions_);
}

SpawnActions::~SpawnActions() {
  ::posix_spawn_file_actions_destroy(&actions_);
}

void SpawnActions::dup2(int from, int to) {
  ::posix_spawn_file_actions_adddup2(&actions_, from, to);
}

void SpawnActions::open_null(int fd) {
  open(fd, "/dev/null", O_WRONLY);
}

void SpawnActions::open(int fd, const char* path, int flags, mode_t mode) {
  ::posix_spawn_file_actions_addopen(&actions_, fd, path, flags, mode);
}

posix_spawn_file_actions_t* SpawnActions::get() {
  // Last, after the dup2s that read from descriptors above standard error.
  if (!closed_) ::posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
  closed_ = true;
  return &actions_;
}

}  // namespace orlume
