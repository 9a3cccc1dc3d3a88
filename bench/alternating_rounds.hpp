#pragma once
// Costs compared on a shared, noisy machine: every measure runs once per round, the order rotated
// from round to round, and each ratio is taken between measures of the same round, so a busy
// moment slows both sides of it alike. The figure is the median of the rounds' ratios, printed
// with their minimum and maximum.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Spread {
  double median = 0;
  double min = 0;
  double max = 0;
};

inline Spread spread_of(std::vector<double> values) {
  std::ranges::sort(values);
  return {values[values.size() / 2], values.front(), values.back()};
}

// Seconds taken by `work` run `times` times in a row.
template <typename Work>
double seconds_for(int times, Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < times; ++i) work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// seconds[m][r]: the seconds measure m took in round r.
struct Rounds {
  std::vector<std::vector<double>> seconds;

  // The spread of measure a's cost over measure b's, round by round.
  Spread ratio(std::size_t a, std::size_t b) const {
    std::vector<double> ratios;
    for (std::size_t r = 0; r < seconds[a].size(); ++r) ratios.push_back(seconds[a][r] / seconds[b][r]);
    return spread_of(std::move(ratios));
  }
  Spread of(std::size_t m) const { return spread_of(seconds[m]); }
};

// Runs `warm_up` unmeasured rounds, then `count` measured ones; a measure returns its seconds.
inline Rounds alternating_rounds(int warm_up, int count,
                                 const std::vector<std::function<double()>>& measures) {
  Rounds rounds{std::vector<std::vector<double>>(measures.size())};
  for (int round = -warm_up; round < count; ++round) {
    const std::size_t turn = static_cast<std::size_t>(round + warm_up);
    for (std::size_t i = 0; i < measures.size(); ++i) {
      const std::size_t m = (turn + i) % measures.size();
      const double seconds = measures[m]();
      if (round >= 0) rounds.seconds[m].push_back(seconds);
    }
  }
  return rounds;
}

// "1.23 (min 1.10, max 1.41 over 11 rounds)"
inline std::string describe(const Spread& s, std::size_t rounds) {
  char text[96];
  std::snprintf(text, sizeof text, "%.2f (min %.2f, max %.2f over %zu rounds)", s.median, s.min, s.max,
                rounds);
  return text;
}

inline const char* verdict(const Spread& s, double goal) {
  return s.median <= goal ? "ok" : "MISSED";
}

}  // namespace bench
