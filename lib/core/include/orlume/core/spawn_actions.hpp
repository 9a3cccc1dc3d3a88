#pragma once
// What every child process starts with: its standard streams as the caller sets them and no other
// descriptor. Whatever the program holds (sockets, files, a descriptor its own launcher left open)
// stays with the program, whether or not it was opened close-on-exec.
//
//   SpawnActions actions;
//   actions.dup2(pipe_end, STDIN_FILENO);
//   actions.open_null(STDOUT_FILENO);
//   ::posix_spawn(&pid, path, actions.get(), nullptr, argv, environ);

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "orlume/core/result.hpp"

namespace orlume {

class SpawnActions {
 public:
  SpawnActions();
  ~SpawnActions();
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;

  void dup2(int from, int to);
  // Opens /dev/null for writing on `fd`.
  void open_null(int fd);
  // Opens `path` on `fd` with these open() flags and mode.
  void open(int fd, const char* path, int flags, mode_t mode = 0);
  // The actions, ending with every descriptor above standard error closed.
  [[nodiscard]] posix_spawn_file_actions_t* get();

 private:
  posix_spawn_file_actions_t actions_;
  bool closed_ = false;
};

// Starts the program `argv` names first, with `argv`, and does not wait for it: it inherits the
// standard streams and no other descriptor. Its process id, or the system's error text.
[[nodiscard]] Result<pid_t, std::string> start_detached(std::vector<std::string> argv);

}  // namespace orlume
