/*
 * Starts the demo game as a child process and lets the caller follow it by polling. Starting
 * yields a pid and the read end of a pipe that carries the child's standard output; reading
 * purchases and checking for the end both return at once. Once an end has been reported the
 * process is reaped, so its pid must no longer be signalled: the system may reuse the number. The
 * caller closes the read end.
 */
#include "game_process.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <vector>

extern char** environ;

namespace orlume::stand_in::domains {
namespace {

constexpr std::string_view kDemoGame = "orlume-demo-game";

// In a build tree every program sits in one folder: the demo game beside the daemon.
IoResult<std::filesystem::path> demo_game_program() {
  char own[PATH_MAX + 1] = {};
  // readlink adds no terminator, so the path is built from the returned size.
  const ssize_t size = ::readlink("/proc/self/exe", own, PATH_MAX);
  if (size <= 0) return fail(io_error(IoErrorKind::NotFound, "the daemon's own program is unknown"));
  return std::filesystem::path(std::string(own, static_cast<std::size_t>(size))).parent_path() / kDemoGame;
}

}  // namespace

IoResult<DemoGame> start_demo_game(const std::string& title) {
  const auto program = ORLUME_TRY(demo_game_program());
  int asks[2] = {-1, -1};
  // Close-on-exec keeps the pipe's own descriptors out of the child; the copy that dup2 makes on
  // standard output stays open there.
  if (::pipe2(asks, O_CLOEXEC | O_NONBLOCK) != 0)
    return fail(IoError::from_error_code(std::error_code(errno, std::system_category())));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, asks[1], STDOUT_FILENO);
  std::string path = program.string();
  std::string title_option = "--title";
  std::string title_text = title;
  std::vector<char*> argv{path.data(), title_option.data(), title_text.data(), nullptr};
  pid_t pid = 0;
  const int failed = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(asks[1]);
  if (failed != 0) {
    ::close(asks[0]);
    // posix_spawn returns its error code, so errno isn't consulted here.
    return fail(IoError::from_error_code(std::error_code(failed, std::system_category())));
  }
  return DemoGame{pid, asks[0]};
}

int purchase_asks(int asks) {
  int count = 0;
  char bytes[256];
  for (;;) {
    const ssize_t got = ::read(asks, bytes, sizeof bytes);
    // An empty pipe, end of file and an error all stop the count; whether the game is gone is for
    // ended to say.
    if (got <= 0) return count;
    // Counts newlines, so a line split over two reads counts once, when its end arrives.
    count += static_cast<int>(std::count(bytes, bytes + got, '\n'));
  }
}

std::optional<RunEnd> ended(pid_t pid) {
  int status = 0;
  const pid_t reaped = ::waitpid(pid, &status, WNOHANG);
  if (reaped == 0) return std::nullopt;
  if (reaped < 0) return RunEnd{};  // not ours any more: counts as ended
  if (WIFSIGNALED(status)) return RunEnd{.code = std::nullopt, .signal = WTERMSIG(status)};
  return RunEnd{.code = WEXITSTATUS(status), .signal = std::nullopt};
}

void stop_game(pid_t pid) {
  (void)::kill(pid, SIGTERM);
}

}  // namespace orlume::stand_in::domains
