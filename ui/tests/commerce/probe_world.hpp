#pragma once
// One stand-in daemon on the shipped demo data, driven through the real orlume-probe as separate
// processes: what each command sends (the daemon's request log) and what the page receives.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "orlume/testing/probe_world.hpp"

namespace orlume::testing::commerce {

// One stand-in daemon on the shipped demo data, with the wallet seeded from `wallet` when given.
class World : public ProbeWorld {
 public:
  explicit World(std::optional<std::string> wallet = std::nullopt, const std::string& scenario = "normal")
      : ProbeWorld(scenario, wallet_file(wallet)) {}

 private:
  static std::vector<DemoFile> wallet_file(const std::optional<std::string>& wallet) {
    if (!wallet) return {};
    return {{"commerce.json", R"({"push_interval_ms":1000,"states":[)" + *wallet + "]}"}};
  }
};

struct Step {
  const char* why;
  const char* command;
  std::string arguments;
  std::vector<std::string> sent;  // the requests, in order
  std::string out;                // the probe's whole output
};

inline void play(World& world, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    SCOPED_TRACE(step.why);
    const auto outcome = world.invoke(step.command, step.arguments);
    EXPECT_EQ(outcome.sent, step.sent);
    EXPECT_EQ(outcome.out, step.out);
  }
}

}  // namespace orlume::testing::commerce
