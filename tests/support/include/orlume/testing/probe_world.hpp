#pragma once
// The stand-in daemon's world, and the probe invoking commands against it as separate processes:
// what a command sends and what the page receives.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "orlume/testing/programs.hpp"
#include "orlume/testing/stand_in_world.hpp"

namespace orlume::testing {

class ProbeWorld : public StandInWorld {
 public:
  // The daemon under `scenario`, on the shipped demo data with `changed` files written over a copy.
  explicit ProbeWorld(const std::string& scenario = "normal", const std::vector<DemoFile>& changed = {})
      : StandInWorld(StandIn{.scenario = scenario, .changed = changed}) {}
  explicit ProbeWorld(const StandIn& daemon) : StandInWorld(daemon) {}
  // The folders alone: the commands meet no daemon.
  explicit ProbeWorld(NoDaemon) {}

  struct Outcome {
    std::string out;                // the probe's lines
    std::vector<std::string> sent;  // the requests the daemon logged meanwhile
    int status = -1;                // the probe's exit status
    std::string errors;             // its standard error, for a failing test to show
  };
  // Arguments go on standard input, so they may be larger than one command-line argument. Each of
  // `dialog_answers` answers one dialog the command opens, in order.
  Outcome invoke(const std::string& command, const std::string& arguments,
                 const std::vector<std::string>& dialog_answers = {}) {
    const std::size_t before = requests().size();
    std::vector<std::string> words{"invoke"};
    for (const auto& answer : dialog_answers) words.insert(words.end(), {"--dialog-answer", answer});
    words.insert(words.end(), {command, "-"});
    const auto run = this->run(words, arguments);
    std::vector<std::string> all = requests();
    return {run.out, std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
            run.status, run.errors};
  }

  // The probe run with these words, with this world's data home and home.
  [[nodiscard]] ProbeRun run(const std::vector<std::string>& words, std::string input = {}) const {
    ProbeOptions options;
    options.input = std::move(input);
    options.environment = {{"XDG_DATA_HOME", data_home().string()}, {"HOME", root().string()}};
    return probe(words, options);
  }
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
