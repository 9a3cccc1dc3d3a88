#pragma once
// The built programs that tests run as separate processes: orlume-probe, as a person runs it from
// a shell, and the stand-in daemon, as the application starts it.

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "orlume/testing/process.hpp"

namespace orlume::testing {

struct ProbeRun {
  int status = -1;  // -1 when it died by a signal
  std::string out;
  std::string errors;  // its standard error, for a failing test to show
};

struct ProbeOptions {
  std::string input;  // standard input
  // Set on top of the test's environment.
  std::vector<std::pair<std::string, std::string>> environment;
  std::filesystem::path program = built_program("orlume-probe");
};

// Starts the probe; its standard output goes into `output` and its standard error into `errors`
// (discarded when empty).
[[nodiscard]] Process start_probe(const std::vector<std::string>& args, const std::filesystem::path& output,
                                  const ProbeOptions& options = {}, const std::filesystem::path& errors = {});

// Runs the probe to its end, with a data folder and home of its own (removed afterwards) unless the
// options name them: its exit status, standard output and standard error.
[[nodiscard]] ProbeRun probe(const std::vector<std::string>& args, const ProbeOptions& options = {});
// The same with this standard input (a record verb's document).
[[nodiscard]] ProbeRun probe(const std::vector<std::string>& args, std::string input);

// The stand-in daemon with these arguments ("--data-dir DIR" and the test's options) and its
// standard input piped, as the application starts it.
[[nodiscard]] Process stand_in_daemon(const std::vector<std::string>& arguments,
                                      const ProcessOptions& options = {});

// The line its request log (--request-log FILE) holds for one request carrying `command`, the
// command's JSON.
inline std::string logged_request(const std::string& command) {
  return R"({"version":16,"command":)" + command + "}";
}

// Whether a daemon accepts connections on the control socket of `control_directory`.
[[nodiscard]] bool daemon_listens(const std::filesystem::path& control_directory);
// Whether it does within `limit` (a pass/fail bound, not a measurement).
[[nodiscard]] bool daemon_listens_within(const std::filesystem::path& control_directory,
                                         std::chrono::milliseconds limit);

}  // namespace orlume::testing
