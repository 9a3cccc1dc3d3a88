// Serving the embedded assets: each file through the table (perfect-hash lookup plus Brotli
// decode) against copying its uncompressed bytes, measured in one run. Prints, per file and in
// total, the time per request, the time per byte and the ratio of the two costs.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "orlume/context/embedded_assets.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Enough rounds that each measurement takes a few milliseconds at least.
constexpr int kRounds = 200;

template <typename Work>
double nanoseconds_per_round(Work&& work) {
  const auto start = Clock::now();
  for (int i = 0; i < kRounds; ++i) work();
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kRounds;
}

volatile std::size_t sink = 0;

}  // namespace

int main() {
  const orlume::context::AssetTable table = orlume::context::embedded_assets();
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : table.files.entries)
    files.emplace_back(std::string(entry.key), table.get(entry.key).value_or(""));
  std::ranges::sort(files);

  std::printf("%-36s %10s %12s %12s %9s %9s\n", "asset", "bytes", "serve ns", "copy ns", "serve/B", "ratio");
  double serve_total = 0, copy_total = 0;
  std::size_t bytes_total = 0;
  for (const auto& [path, bytes] : files) {
    const double serve = nanoseconds_per_round([&] { sink = sink + table.get(path)->size(); });
    const double copy = nanoseconds_per_round([&] {
      std::string copied(bytes);
      sink = sink + copied.size();
    });
    serve_total += serve;
    copy_total += copy;
    bytes_total += bytes.size();
    std::printf("%-36s %10zu %12.0f %12.0f %9.2f %9.1f\n", path.c_str(), bytes.size(), serve, copy,
                serve / static_cast<double>(std::max<std::size_t>(bytes.size(), 1)), serve / copy);
  }
  std::printf("%-36s %10zu %12.0f %12.0f %9.2f %9.1f\n", "all assets", bytes_total, serve_total, copy_total,
              serve_total / static_cast<double>(std::max<std::size_t>(bytes_total, 1)),
              serve_total / copy_total);
  std::printf(
      "serving every embedded asset costs %.1f times copying its uncompressed bytes (%.2f ns per byte)\n",
      serve_total / copy_total, serve_total / static_cast<double>(std::max<std::size_t>(bytes_total, 1)));
  return 0;
}
