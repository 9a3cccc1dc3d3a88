/*
 * Starts the daemon that belongs to the running program and ties the two together by a pipe and a
 * flag. The daemon has the pipe's read end as its standard input, while the returned helper holds
 * the write end, so dropping the helper ends that input. A detached thread waits for the process
 * and raises the helper's exit flag.
 */
#include "daemon_process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "orlume/app_bundle/bundle.hpp"
#include "orlume/core/spawn_actions.hpp"

extern char** environ;

namespace orlume::native::connection {

namespace {

IoResult<std::filesystem::path> running_executable() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return fail(IoError::from_error_code(error));
  return path;
}

IoResult<pid_t> spawn(const std::filesystem::path& program, const std::filesystem::path& directory,
                      int stdin_read_end) {
  SpawnActions actions;
  actions.dup2(stdin_read_end, STDIN_FILENO);
  actions.open_null(STDOUT_FILENO);
  // Must follow the line before: standard error copies standard output, which by then points at
  // the null device.
  actions.dup2(STDOUT_FILENO, STDERR_FILENO);
  std::string name = program.string();
  std::string flag = "--data-dir";
  std::string folder = directory.string();
  // The pointers lead into the three named strings, which must live until the spawn call returns.
  std::vector<char*> argv{name.data(), flag.data(), folder.data(), nullptr};
  pid_t pid = -1;
  // posix_spawn returns its error code instead of setting errno.
  if (int code = ::posix_spawn(&pid, name.c_str(), actions.get(), nullptr, argv.data(), environ); code != 0) {
    return fail(IoError::from_errno(code));
  }
  return pid;
}

// Waits for the daemon to end (a failed wait counts as ended), then raises the flag.
void watch_exit(pid_t pid, ExitFlag::Sender exited) {
  std::thread([pid, exited = std::move(exited)]() mutable {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    exited.set();
  }).detach();
}

}  // namespace

IoResult<Helper> start_daemon(const std::filesystem::path& directory) {
  const auto executable = ORLUME_TRY(running_executable());
  const auto program = app_bundle::helper_executable(
      executable, environment::Environment(environment::Environment::Production));
  int ends[2];
  // Close-on-exec: no other child may hold the write end, or the daemon never sees its input end.
  if (::pipe2(ends, O_CLOEXEC) != 0) return fail(IoError::from_errno(errno));
  // Owned at once, so both ends close if the spawn fails; on success this process drops its read
  // end on return.
  OwnedFd read_end(ends[0]);
  OwnedFd write_end(ends[1]);
  const pid_t pid = ORLUME_TRY(spawn(program, directory, read_end.get()));
  Helper helper{
      .stdin_pipe = std::move(write_end), .exited = ExitFlag(), .pid = static_cast<std::uint32_t>(pid)};
  watch_exit(pid, helper.exited.sender());
  return helper;
}

}  // namespace orlume::native::connection
