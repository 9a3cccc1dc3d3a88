#pragma once
// A child process of a test, started the way the application starts its daemon: a program with
// its arguments, the test's environment with some variables set, a piped standard input that the
// test holds (closing it asks the daemon to stop), and the output kept in files or the test's own.
// It is killed and reaped when the object goes, unless it has ended before.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orlume::testing {

struct ProcessOptions {
  // Set on top of the test's own environment, in order (a later one wins).
  std::vector<std::pair<std::string, std::string>> environment;
  // Standard output and standard error go into these files ("/dev/null" discards); none: the test's.
  std::optional<std::filesystem::path> output;
  std::optional<std::filesystem::path> errors;
};

class Process {
 public:
  Process(const std::filesystem::path& program, const std::vector<std::string>& arguments,
          const ProcessOptions& options = {});
  ~Process();
  Process(Process&&) noexcept;
  Process& operator=(Process&&) noexcept;

  // -1 when it could not start.
  [[nodiscard]] pid_t pid() const;

  // Writes to its standard input (small amounts: the pipe holds 64 KiB).
  void send(std::string_view bytes);
  void close_input();
  // Hands over the write end of its standard input, for an application's daemon slot to own; -1
  // once handed over or closed.
  [[nodiscard]] int release_input();

  // Waits for the end: its exit status, or -1 when a signal ended it.
  int wait();
  // Whether it has ended within `limit` (a pass/fail bound, not a measurement).
  [[nodiscard]] bool exits_within(std::chrono::milliseconds limit);
  [[nodiscard]] bool running();
  // The exit status once it has ended, -1 before or after a signal.
  [[nodiscard]] int exit_status() const;
  void kill();

  // From now on a thread waits for its end, reaps it and then calls `ended`.
  void watch_exit(std::move_only_function<void()> ended);

 private:
  struct Child;
  std::unique_ptr<Child> child_;
};

// A program built in this build tree's program folder, where every program lands.
[[nodiscard]] std::filesystem::path built_program(std::string_view name);

}  // namespace orlume::testing
