/*
 * Collects file actions for posix_spawn and starts programs with them. The child performs the
 * actions in the order they were added, then runs the program with this process's environment and
 * no descriptors above standard error.
 */
#include "orlume/core/spawn_actions.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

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

// Call it after the last dup2 or open: actions added later would run after the close. The flag
// keeps a second call from adding the close again.
posix_spawn_file_actions_t* SpawnActions::get() {
  // Last, after the dup2s that read from descriptors above standard error.
  if (!closed_) ::posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
  closed_ = true;
  return &actions_;
}

Result<pid_t, std::string> start_detached(std::vector<std::string> argv) {
  if (argv.empty()) return fail(std::string("no program to start"));
  std::vector<char*> pointers;
  // The pointers refer to argv's own strings, which must stay unchanged until the spawn returns.
  for (auto& word : argv) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  SpawnActions actions;
  pid_t pid = 0;
  // posix_spawn does not search PATH and returns its error number directly. The child is not
  // waited for here.
  const int status = ::posix_spawn(&pid, pointers.front(), actions.get(), nullptr, pointers.data(), environ);
  if (status != 0) return fail(std::string(std::strerror(status)));
  return pid;
}

}  // namespace orlume
