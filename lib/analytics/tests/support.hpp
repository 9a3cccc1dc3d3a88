#pragma once
// Small fixtures for the analytics tests: a settable clock and an eligible state.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "orlume/analytics/analytics.hpp"
#include "orlume/core/json/parse.hpp"

namespace orlume::analytics::testing {

// A clock the test moves by hand; copies share the time.
struct ManualClock {
  std::shared_ptr<std::chrono::system_clock::time_point> now =
      std::make_shared<std::chrono::system_clock::time_point>(std::chrono::seconds(1'769'850'902));
  Clock clock() const {
    return [now = now] { return *now; };
  }
  void advance(std::chrono::milliseconds step) const { *now += step; }
  void set_unix(std::int64_t seconds) const {
    *now = std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
  }
};

inline Analytics open_state(std::optional<std::filesystem::path> path = std::nullopt,
                            const ManualClock& clock = {}, std::string version = "1.0.14") {
  return Analytics::open(BuildInfo{std::move(version), "macos", false}, std::move(path), "icon",
                         clock.clock());
}

// Signs an adult account in the way the account and onboarding hooks do.
inline void sign_in_adult(Analytics& state, std::string_view user = "user_1") {
  state.account(AccountStatus::signed_in, user);
  state.onboarding(user, AgeBand::adult);
}

inline Properties props(std::string_view text) {
  auto value = json::parse(text);
  return value ? properties_of(*value) : Properties{};
}

// The names of the queued events, oldest first.
inline std::vector<std::string> names(const Analytics& state) {
  std::vector<std::string> out;
  for (const auto& event : state.queue) out.push_back(event.event);
  return out;
}

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream input(path, std::ios::binary);
  std::stringstream content;
  content << input.rdbuf();
  return content.str();
}

inline void write_file(const std::filesystem::path& path, std::string_view content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

}  // namespace orlume::analytics::testing
