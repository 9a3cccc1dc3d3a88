#pragma once
// A data folder whose control directory a stand-in daemon serves, logging each request; the probe
// runs against it as the application would.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "orlume/testing/files.hpp"
#include "orlume/testing/programs.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::testing {

// Whether a daemon runs, and the misbehaviour it is asked to show.
struct AccountDaemon {
  bool running = true;
  std::optional<std::string> scenario{};
};

class AccountWorld {
 public:
  AccountWorld() : AccountWorld(AccountDaemon{}) {}
  explicit AccountWorld(AccountDaemon daemon) {
    using namespace std::chrono_literals;
    if (!daemon.running) return;
    std::filesystem::create_directories(control_directory().parent_path());
    std::vector<std::string> args{"--data-dir", control_directory().string(), "--request-log",
                                  log_path().string()};
    if (daemon.scenario) args.insert(args.end(), {"--scenario", *daemon.scenario});
    daemon_.emplace(stand_in_daemon(args));
    EXPECT_TRUE(daemon_listens_within(control_directory(), 10s));
  }
  ~AccountWorld() {
    if (!daemon_) return;
    daemon_->close_input();
    daemon_->wait();
  }

  [[nodiscard]] std::string probe(const std::vector<std::string>& args) const { return run(args).out; }
  // The probe's exit status beside its output.
  [[nodiscard]] ProbeRun run(const std::vector<std::string>& args) const {
    ProbeOptions options;
    options.environment = {{"XDG_DATA_HOME", (root() / "data").string()}, {"HOME", root().string()}};
    return testing::probe(args, options);
  }
  [[nodiscard]] std::string requests() const { return read_file(log_path()); }
  // Every file the run left (the daemon's diagnostics, the application's data), but the request log.
  [[nodiscard]] std::vector<std::filesystem::path> files_left() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root())) {
      if (entry.is_regular_file() && entry.path() != log_path()) files.push_back(entry.path());
    }
    return files;
  }

 private:
  [[nodiscard]] const std::filesystem::path& root() const { return temp_.path(); }
  [[nodiscard]] std::filesystem::path control_directory() const {
    return root() / "data" / "Orlume" / "desktop";
  }
  [[nodiscard]] std::filesystem::path log_path() const { return root() / "requests.log"; }

  TempDir temp_;
  std::optional<Process> daemon_;
};

// One request line of the daemon's log.
inline std::string request_line(std::string_view command) {
  return R"({"version":16,"command":)" + std::string(command) + "}\n";
}

}  // namespace orlume::testing
