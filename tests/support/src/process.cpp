/*
 * Starts child programs, feeds their standard input through a pipe and collects their exit status.
 * Each child's record sits behind a pointer, so a watcher thread can keep its address while the
 * owning object moves. Once a watcher runs, it alone waits for the child; before that, reap does.
 * Both store the status before the ended flag. Dropping the record closes the input, kills a child
 * not known to have ended and waits for it.
 */
#include "orlume/testing/process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

extern char** environ;

namespace orlume::testing {

namespace {

// The test's environment with `overrides` set on top.
std::vector<std::string> environment_with(const std::vector<std::pair<std::string, std::string>>& overrides) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  for (const auto& [name, value] : overrides) {
    // The "=" keeps an override of HOME from removing HOMEPAGE. Since earlier entries go, the last
    // of several overrides with one name wins.
    std::erase_if(entries, [&](const std::string& entry) { return entry.starts_with(name + "="); });
    entries.push_back(name + "=" + value);
  }
  return entries;
}

// The pointers lead into `texts`, which must outlive the list unchanged. The closing null marks
// the end for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> list;
  for (auto& text : texts) list.push_back(text.data());
  list.push_back(nullptr);
  return list;
}

// Without a file there is no action, and the child shares the test's own descriptor.
void output_into(posix_spawn_file_actions_t& actions, int fd,
                 const std::optional<std::filesystem::path>& file) {
  if (file)
    ::posix_spawn_file_actions_addopen(&actions, fd, file->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
}

// The exit status of a wait status; -1 for a death by signal.
int exit_status_of(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// The process's own record, at a fixed address for the watcher thread.
struct Process::Child {
  pid_t pid = -1;
  // The write end of the child's standard input, or -1 once closed or handed over.
  int input = -1;
  std::atomic<bool> ended{false};
  // Stays -1 while the child runs, and also after a death by signal or a failed wait.
  std::atomic<int> status{-1};
  std::thread watcher;

  ~Child() {
    close_input();
    // Killed before the wait below, which has no time limit.
    if (pid > 0 && !ended) ::kill(pid, SIGKILL);
    // The watcher uses this record through a plain pointer, so the record must outlast the thread
    // and the callback it runs.
    if (watcher.joinable()) {
      watcher.join();
    } else {
      reap(true);
    }
  }

  void close_input() {
    if (input >= 0) ::close(input);
    input = -1;
  }

  // Whether it has ended; waits for the end when `block`.
  bool reap(bool block) {
    if (ended || pid <= 0) return true;
    // The watcher does the waitpid; a second one here could take the status away from it.
    if (watcher.joinable()) {
      if (block) watcher.join();
      return ended;
    }
    int code = 0;
    pid_t reaped = -1;
    do {
      // With WNOHANG a running child gives 0, which leaves `ended` false.
      reaped = ::waitpid(pid, &code, block ? 0 : WNOHANG);
    } while (reaped < 0 && errno == EINTR);
    // The status comes first, so a thread that sees `ended` also sees the final status.
    if (reaped == pid) status = exit_status_of(code);
    // An error means it is not ours to wait for any more.
    if (reaped == pid || reaped < 0) ended = true;
    return ended;
  }
};

Process::Process(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                 const ProcessOptions& options)
    : child_(std::make_unique<Child>()) {
  int input[2];
  // Close-on-exec: no other child may hold the write end, or this one never sees its input end.
  if (::pipe2(input, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  output_into(actions, STDOUT_FILENO, options.output);
  output_into(actions, STDERR_FILENO, options.errors);
  std::vector<std::string> argv{program.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envp = environment_with(options.environment);
  auto argv_pointers = pointers(argv);
  auto envp_pointers = pointers(envp);
  if (::posix_spawn(&child_->pid, argv.front().c_str(), &actions, nullptr, argv_pointers.data(),
                    envp_pointers.data()) != 0) {
    // After a failed spawn the value of pid is unspecified; -1 makes the other methods treat the
    // process as not running.
    child_->pid = -1;
  }
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(input[0]);
  child_->input = input[1];
}

Process::~Process() = default;
Process::Process(Process&&) noexcept = default;
Process& Process::operator=(Process&&) noexcept = default;

pid_t Process::pid() const {
  return child_ ? child_->pid : -1;
}

void Process::send(std::string_view bytes) {
  while (child_ && child_->input >= 0 && !bytes.empty()) {
    const ssize_t written = ::write(child_->input, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // On an error the remaining bytes are dropped without a report.
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void Process::close_input() {
  if (child_) child_->close_input();
}

int Process::release_input() {
  // The caller now owns the descriptor, and the child sees the end of its input only after the
  // caller closes it.
  return child_ ? std::exchange(child_->input, -1) : -1;
}

int Process::wait() {
  if (!child_) return -1;
  // The input stays open here, so a child that reads to the end needs close_input first, or this
  // never returns.
  child_->reap(true);
  return child_->status;
}

bool Process::exits_within(std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (child_ && !child_->reap(false)) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

bool Process::running() {
  return pid() > 0 && !child_->reap(false);
}

int Process::exit_status() const {
  return child_ ? child_->status.load() : -1;
}

void Process::kill() {
  // Once the child has been reaped, the system may give its pid to another process, hence the
  // check.
  if (pid() > 0 && !child_->ended) ::kill(child_->pid, SIGKILL);
}

// Takes one watcher per process and ignores later calls. The callback runs on the watcher's thread
// and must not destroy the Process, since that would join the thread from within itself.
void Process::watch_exit(std::move_only_function<void()> ended) {
  if (pid() <= 0 || child_->watcher.joinable()) return;
  Child* child = child_.get();
  child->watcher = std::thread([child, ended = std::move(ended)]() mutable {
    int code = 0;
    pid_t reaped = -1;
    do {
      reaped = ::waitpid(child->pid, &code, 0);
    } while (reaped < 0 && errno == EINTR);
    if (reaped == child->pid) child->status = exit_status_of(code);
    child->ended = true;
    ended();
  });
}

std::filesystem::path built_program(std::string_view name) {
  return std::filesystem::path(ORLUME_BINARY_DIR) / "bin" / name;
}

}  // namespace orlume::testing
