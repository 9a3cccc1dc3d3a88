#pragma once
// The stand-in daemon's world for one test: a private data home holding the control directory the
// application finds there, and the stand-in daemon serving it, logging each request, on its shipped
// demo data (or a copy with some files changed) under a scenario. The daemon is killed with the world.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/testing/demo_data.hpp"
#include "orlume/testing/process.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::testing {

// How the stand-in daemon of a world runs.
struct StandIn {
  std::string scenario = "normal";
  // Files written over a copy of the shipped demo data.
  std::vector<DemoFile> changed{};
  // The copy holds only the changed files, none of the shipped ones.
  bool only_changed = false;
  // Its standard output and errors discarded rather than shown with the test's.
  bool quiet = false;
};

// Asks a world for its folders alone, with no daemon.
struct NoDaemon {};
inline constexpr NoDaemon no_daemon;

class StandInWorld {
 public:
  // The folders, with no daemon yet.
  StandInWorld();
  explicit StandInWorld(NoDaemon) : StandInWorld() {}
  // The folders, and the daemon started on them.
  explicit StandInWorld(const StandIn& daemon);

  // Starts the daemon, in place of the one before; false when it does not listen within a generous
  // while (a pass/fail bound).
  bool start(const StandIn& daemon = {});
  // Whether the daemon listens, waiting a generous while for it.
  [[nodiscard]] bool ready() const;
  // Closes its input, as the application does when it quits, and waits for its end.
  void stop();
  // Kills it, as a crash would end it, and waits for its end.
  void kill();

  [[nodiscard]] const std::filesystem::path& root() const { return root_.path(); }
  // What XDG_DATA_HOME names for the application.
  [[nodiscard]] std::filesystem::path data_home() const { return root() / "data"; }
  [[nodiscard]] std::filesystem::path control_directory() const { return data_home() / "Orlume" / "desktop"; }
  [[nodiscard]] std::filesystem::path request_log() const { return root() / "requests.log"; }
  // The requests the daemon has received, one JSON line each.
  [[nodiscard]] std::vector<std::string> requests() const;
  // How many of them contain `part`.
  [[nodiscard]] std::size_t requests_containing(std::string_view part) const;

  // The running daemon (empty before start and after stop).
  std::optional<Process>& daemon() { return daemon_; }

 private:
  TempDir root_;
  std::optional<Process> daemon_;
};

}  // namespace orlume::testing
