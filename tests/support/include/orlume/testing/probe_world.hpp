#pragma once
// A stand-in daemon on its shipped demo data with its request log, and the probe invoking commands
// against it as separate processes: what a command sends and what the page receives.

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "orlume/testing/files.hpp"
#include "orlume/testing/process.hpp"
#include "orlume/testing/programs.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::testing {

class ProbeWorld {
 public:
  explicit ProbeWorld(const std::string& scenario = "normal")
      : daemon_(stand_in_daemon({"--data-dir", control_.string(), "--request-log", log_.string(), "--scenario",
                                 scenario})) {}

  [[nodiscard]] bool ready() const { return daemon_listens_within(control_, std::chrono::seconds{5}); }

  struct Outcome {
    std::string out;                // the probe's lines
    std::vector<std::string> sent;  // the requests the daemon logged meanwhile
  };
  // Arguments go on standard input, so they may be larger than one command-line argument.
  Outcome invoke(const std::string& command, const std::string& arguments) {
    const std::size_t before = requests().size();
    ProbeOptions options;
    options.input = arguments;
    options.environment = {{"XDG_DATA_HOME", (root_.path() / "data").string()}};
    const auto run = probe({"invoke", command, "-"}, options);
    std::vector<std::string> all = requests();
    return {run.out, std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end())};
  }

 private:
  std::vector<std::string> requests() const {
    std::vector<std::string> lines;
    std::istringstream text(std::filesystem::exists(log_) ? read_file(log_) : "");
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

  TempDir root_;
  std::filesystem::path control_ = root_.path() / "data" / "Orlume" / "desktop";
  std::filesystem::path log_ = root_.path() / "requests.log";
  Process daemon_;
};

}  // namespace orlume::testing
