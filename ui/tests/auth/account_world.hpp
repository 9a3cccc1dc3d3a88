#pragma once
// The stand-in daemon's world as the account tests use it: the probe run with plain command-line
// words, and the daemon's request log read as one text.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "orlume/testing/files.hpp"
#include "orlume/testing/probe_world.hpp"

namespace orlume::testing {

// Whether a daemon runs, and the misbehaviour it is asked to show.
struct AccountDaemon {
  bool running = true;
  std::optional<std::string> scenario{};
};

class AccountWorld : public ProbeWorld {
 public:
  AccountWorld() : AccountWorld(AccountDaemon{}) {}
  explicit AccountWorld(const AccountDaemon& daemon) : ProbeWorld(no_daemon) {
    if (daemon.running) {
      EXPECT_TRUE(start({.scenario = daemon.scenario.value_or("normal")}));
    }
  }
  // The daemon ends as it does when the application quits, leaving its files.
  ~AccountWorld() { stop(); }

  [[nodiscard]] std::string probe(const std::vector<std::string>& args) const { return run(args).out; }
  // Every request line the daemon logged, as one text.
  [[nodiscard]] std::string logged() const { return read_file(request_log()); }
  // Every file the run left (the daemon's diagnostics, the application's data), but the request log.
  [[nodiscard]] std::vector<std::filesystem::path> files_left() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root())) {
      if (entry.is_regular_file() && entry.path() != request_log()) files.push_back(entry.path());
    }
    return files;
  }
};

// One request line of the daemon's log.
inline std::string request_line(std::string_view command) {
  return logged_request(std::string(command)) + "\n";
}

}  // namespace orlume::testing
