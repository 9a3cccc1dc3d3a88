/*
 * Spawns the daemon binary with a pipe as its standard input and keeps the write end. Closing that
 * end asks it to stop; exits_within then polls and reaps it, and the destructor kills whatever
 * still runs.
 */
#pragma once
// The stand-in daemon started the way the application starts it: --data-dir and a piped standard
// input whose closing stops it.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace orlume::stand_in::testing {

class DaemonProcess {
 public:
  explicit DaemonProcess(std::vector<std::string> arguments) {
    int pipe_ends[2];
    // Close-on-exec keeps the write end out of the child, which would otherwise hold its own input
    // open and see no end of file; the dup2 copy does not carry the flag.
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], STDIN_FILENO);
    const std::string program = std::string(ORLUME_BINARY_DIR) + "/bin/orlume-desktop-daemon";
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    // These pointers lead into `arguments`, so it must stay unchanged until the spawn returns.
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[0]);
    stdin_ = pipe_ends[1];
  }
  ~DaemonProcess() {
    close_stdin();
    // running() also reaps a process that has ended, so the kill reaches only one not yet waited
    // for.
    if (running()) ::kill(pid_, SIGKILL);
    if (pid_ > 0 && !exited_) ::waitpid(pid_, nullptr, 0);
  }
  DaemonProcess(const DaemonProcess&) = delete;
  DaemonProcess& operator=(const DaemonProcess&) = delete;

  pid_t pid() const { return pid_; }
  void close_stdin() {
    if (stdin_ >= 0) ::close(stdin_);
    stdin_ = -1;
  }
  // Whether the process has ended within `limit` (a pass/fail bound, not a measurement).
  bool exits_within(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!exited_) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        // Ended by a signal, there is no exit code, so -1 stands for it.
        exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        break;
      }
      if (std::chrono::steady_clock::now() >= until) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return exited_;
  }
  bool running() { return pid_ > 0 && !exits_within(std::chrono::milliseconds(0)); }
  int exit_status() const { return exit_status_; }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  bool exited_ = false;
  int exit_status_ = -1;
};

}  // namespace orlume::stand_in::testing
