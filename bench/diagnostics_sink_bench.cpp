// Events per second through the diagnostics log (fields collected, line formatted, redacted and
// appended to the rotating file) against the same lines written unredacted to the same file,
// measured in one run. Prints the ratio of the costs; the goal is at most 3. The two are measured in
// alternating short rounds and each round's ratio taken against its neighbour, so a busy machine
// slows both sides of a ratio alike; the median round ratio is printed.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "orlume/diagnostics/diagnostics.hpp"
#include "orlume/diagnostics/fields.hpp"
#include "orlume/diagnostics/line.hpp"
#include "orlume/diagnostics/sink.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace bench {
namespace log = orlume::log;
namespace diagnostics = orlume::diagnostics;
using Clock = std::chrono::steady_clock;

constexpr int kEventsPerRound = 4000;
constexpr int kRounds = 101;
constexpr int kWarmUpRounds = 10;  // the engine's state caches fill, the file system settles

// A day of a desktop client: mostly routine events, some carrying addresses, paths and secrets.
struct Sample {
  log::Level level;
  const char* target;
  const char* message;
  std::vector<log::Field> fields;
};

std::vector<Sample> samples() {
  return {
      {log::Level::Info, "orlume_desktop_ui::native", "daemon_connected", {{"pid", 48213}, {"attempt", 1}}},
      {log::Level::Info,
       "orlume_desktop_daemon::client",
       "request_finished",
       {{"operation", "library"}, {"elapsed_ms", 42}, {"status", "ok"}}},
      {log::Level::Warn,
       "orlume_desktop_daemon::client",
       "request_failed",
       {{"operation", "catalog"}, {"error", "connection refused"}, {"attempt", 3}, {"elapsed_ms", 1203}}},
      {log::Level::Warn,
       "orlume_desktop_ui::native::update",
       "update_check_failed",
       {{"error", "GET https://updates.example.com/manifest.json?sig=8f9a0b1c&exp=1767225600 returned 503"},
        {"status", 503}}},
      {log::Level::Info,
       "orlume_desktop_ui::native::library",
       "game_launched",
       {{"game", "g_7Hq2"}, {"path", "/home/tester/Games/Skyline"}, {"pid", 51230}}},
      {log::Level::Error,
       "orlume_desktop_daemon::auth",
       "sign_in_failed",
       {{"error", "server said: invalid password for jane.doe@example.com"}, {"kind", "credentials"}}},
      {log::Level::Warn,
       "orlume_desktop_daemon::crash",
       "crash_report_rejected",
       {{"status", 429}, {"error", "Authorization: Bearer eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjMifQ.abc"}}},
      {log::Level::Info,
       "orlume_desktop_daemon::diagnostics",
       "diagnostics_started",
       {{"component", "app"},
        {"version", "1.0.14"},
        {"commit", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"environment", "production"}}},
      {log::Level::Info,
       "orlume_desktop_ui::native",
       "window_shown",
       {{"kind", "main"}, {"result", "visible"}}},
      {log::Level::Warn,
       "orlume_desktop_daemon::client",
       "reply_unreadable",
       {{"error", "invalid type: string \"usr_9AbCdEfGhIjK\", expected u64"},
        {"request_id", "0123456789abcdef0123456789abcdef"}}},
  };
}

log::Event event_of(const Sample& sample) {
  return log::Event{sample.level, sample.target, sample.message, sample.fields};
}

double median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

template <typename Body>
double events_per_second(Body&& body) {
  auto start = Clock::now();
  for (int i = 0; i < kEventsPerRound; ++i) body(i);
  std::chrono::duration<double> elapsed = Clock::now() - start;
  return kEventsPerRound / elapsed.count();
}

int run() {
  const orlume::testing::TempDir temp;
  const std::filesystem::path dir = temp.path() / "diagnostics";
  auto created = diagnostics::Diagnostics::create(dir, "app", std::string("/home/tester"));
  if (!created) {
    std::fprintf(stderr, "cannot create %s\n", dir.c_str());
    return 1;
  }
  diagnostics::Diagnostics& sink = **created;
  diagnostics::Sink plain(dir, "app");

  std::vector<Sample> mix = samples();
  std::vector<std::string> unredacted;
  std::string stamp = diagnostics::timestamp(std::chrono::system_clock::now());
  for (const Sample& sample : mix) {
    unredacted.push_back(diagnostics::format_line(stamp, sample.level, sample.target,
                                                  diagnostics::Fields::of(event_of(sample))));
  }

  for (int round = 0; round < kWarmUpRounds; ++round) {
    events_per_second([&](int i) { sink.event(event_of(mix[i % mix.size()])); });
    events_per_second([&](int i) { plain.append(unredacted[i % unredacted.size()]); });
  }
  std::vector<double> redacted_rates;
  std::vector<double> plain_rates;
  std::vector<double> ratios;
  for (int round = 0; round < kRounds; ++round) {
    redacted_rates.push_back(events_per_second([&](int i) { sink.event(event_of(mix[i % mix.size()])); }));
    plain_rates.push_back(events_per_second([&](int i) { plain.append(unredacted[i % unredacted.size()]); }));
    ratios.push_back(plain_rates.back() / redacted_rates.back());
  }
  double ratio = median(ratios);
  std::printf("diagnostics sink, redacted:   %10.0f events/s (median of %d rounds of %d)\n",
              median(redacted_rates), kRounds, kEventsPerRound);
  std::printf("same lines, unredacted write: %10.0f events/s\n", median(plain_rates));
  std::printf("cost ratio redacted / unredacted: %.2f (median of the rounds' ratios; goal <= 3.00) %s\n",
              ratio, ratio <= 3.0 ? "ok" : "MISSED");
  std::filesystem::remove_all(dir.parent_path());
  return 0;
}

}  // namespace bench

int main() {
  return bench::run();
}
