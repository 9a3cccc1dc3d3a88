#pragma once
// One stand-in daemon on the shipped demo data, driven through the real orlume-probe as separate
// processes: what each command sends (the daemon's request log) and what the page receives.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "orlume/testing/files.hpp"
#include "orlume/testing/process.hpp"
#include "orlume/testing/programs.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::testing::commerce {

namespace fs = std::filesystem;
namespace t = orlume::testing;
using namespace std::chrono_literals;

const fs::path SHIPPED = fs::path(ORLUME_SOURCE_DIR) / "stand-in-daemon" / "data";

// One stand-in daemon on the shipped demo data, with the wallet seeded from `wallet` when given.
class World {
 public:
  explicit World(std::optional<std::string> wallet = std::nullopt, const std::string& scenario = "normal") {
    fs::create_directories(demo_);
    for (const auto& file : fs::directory_iterator(SHIPPED)) {
      if (file.is_regular_file()) fs::copy_file(file.path(), demo_ / file.path().filename());
    }
    if (wallet)
      t::write_file(demo_ / "commerce.json", R"({"push_interval_ms":1000,"states":[)" + *wallet + "]}");
    daemon_.emplace(t::stand_in_daemon({"--data-dir", control_.string(), "--request-log", log_.string(),
                                        "--demo-data", demo_.string(), "--scenario", scenario}));
  }

  [[nodiscard]] bool ready() const { return t::daemon_listens_within(control_, 5s); }

  // The probe's lines for one invocation, and the requests the daemon received meanwhile.
  struct Outcome {
    std::string out;
    std::vector<std::string> sent;
  };
  Outcome invoke(const std::string& command, const std::string& arguments) {
    const std::size_t before = requests().size();
    t::ProbeOptions options;
    options.environment = {{"XDG_DATA_HOME", (root_.path() / "data").string()}};
    const auto run = t::probe({"invoke", command, arguments}, options);
    EXPECT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> all = requests();
    return {run.out, std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end())};
  }

 private:
  std::vector<std::string> requests() const {
    std::vector<std::string> lines;
    std::istringstream text(fs::exists(log_) ? t::read_file(log_) : "");
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

  t::TempDir root_;
  fs::path demo_ = root_.path() / "demo";
  fs::path control_ = root_.path() / "data" / "Orlume" / "desktop";
  fs::path log_ = root_.path() / "requests.log";
  std::optional<t::Process> daemon_;
};

inline std::string request(const std::string& command) {
  return R"({"version":16,"command":)" + command + "}";
}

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
