#include "game_process.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
  const ssize_t size = ::readlink("/proc/self/exe", own, PATH_MAX);
  if (size <= 0) return fail(io_error(IoErrorKind::NotFound, "the daemon's own program is unknown"));
  return std::filesystem::path(std::string(own, static_cast<std::size_t>(size))).parent_path() / kDemoGame;
}

}  // namespace

IoResult<pid_t> start_demo_game(const std::string& title) {
  const auto program = ORLUME_TRY(demo_game_program());
  std::string path = program.string();
  std::string title_option = "--title";
  std::string title_text = title;
  std::vector<char*> argv{path.data(), title_option.data(), title_text.data(), nullptr};
  pid_t pid = 0;
  const int failed = ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
  if (failed != 0) return fail(IoError::from_error_code(std::error_code(failed, std::system_category())));
  return pid;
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
