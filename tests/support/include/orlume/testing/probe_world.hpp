#pragma once
// A stand-in daemon on its shipped demo data (or a changed copy) with its request log, and the probe
// invoking commands against it as separate processes: what a command sends and what the page
// receives.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "orlume/testing/demo_data.hpp"
#include "orlume/testing/files.hpp"
#include "orlume/testing/process.hpp"
#include "orlume/testing/programs.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::testing {

class ProbeWorld {
 public:
  // The daemon under `scenario`, on the shipped demo data with `changed` files written over a copy.
  explicit ProbeWorld(const std::string& scenario = "normal", const std::vector<DemoFile>& changed = {})
      : daemon_(stand_in_daemon(daemon_arguments(scenario, changed))) {}

  [[nodiscard]] bool ready() const { return daemon_listens_within(control_, std::chrono::seconds{5}); }

  struct Outcome {
    std::string out;                // the probe's lines
    std::vector<std::string> sent;  // the requests the daemon logged meanwhile
    int status = -1;                // the probe's exit status
    std::string errors;             // its standard error, for a failing test to show
  };
  // Arguments go on standard input, so they may be larger than one command-line argument.
  Outcome invoke(const std::string& command, const std::string& arguments) {
    const std::size_t before = requests().size();
    ProbeOptions options;
    options.input = arguments;
    options.environment = {{"XDG_DATA_HOME", (root_.path() / "data").string()}};
    const auto run = probe({"invoke", command, "-"}, options);
    std::vector<std::string> all = requests();
    return {run.out, std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
            run.status, run.errors};
  }

 private:
  std::vector<std::string> requests() const { return read_lines(log_); }

  std::vector<std::string> daemon_arguments(const std::string& scenario,
                                            const std::vector<DemoFile>& changed) {
    std::vector<std::string> arguments{"--data-dir",  control_.string(), "--request-log",
                                       log_.string(), "--scenario",      scenario};
    if (!changed.empty()) {
      arguments.emplace_back("--demo-data");
      arguments.push_back(demo_data_with(root_.path() / "demo", changed).string());
    }
    return arguments;
  }

  TempDir root_;
  std::filesystem::path control_ = root_.path() / "data" / "Orlume" / "desktop";
  std::filesystem::path log_ = root_.path() / "requests.log";
  Process daemon_;
};

// One command invoked through the probe: the one request it sends (empty when it may send none) and
// the start of the probe's answer line.
struct ProbeCase {
  const char* why;
  const char* command;
  std::string arguments;
  std::string sent;
  std::string answer;
};

// Invokes each case in turn in `world` and checks what it sent and how it answered.
inline void expect_probe_cases(ProbeWorld& world, const std::vector<ProbeCase>& cases) {
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE(c.why);
    const auto outcome = world.invoke(c.command, c.arguments);
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_TRUE(outcome.out.starts_with(c.answer)) << outcome.out.substr(0, 300);
    EXPECT_EQ(outcome.sent, c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent});
  }
}

}  // namespace orlume::testing
