#include "orlume/testing/stand_in_world.hpp"

#include "orlume/testing/files.hpp"
#include "orlume/testing/programs.hpp"

namespace orlume::testing {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds kListenLimit{20};

}  // namespace

StandInWorld::StandInWorld() {
  // Private, as the application and the daemon make it.
  fs::create_directories(control_directory());
  // Sets the mode to 0700 outright, since the one given at creation depends on the umask.
  fs::permissions(data_home() / "Orlume", fs::perms::owner_all);
  fs::permissions(control_directory(), fs::perms::owner_all);
}

StandInWorld::StandInWorld(const StandIn& daemon) : StandInWorld() {
  // The result is dropped here; ready() gives it again.
  start(daemon);
}

bool StandInWorld::start(const StandIn& daemon) {
  std::vector<std::string> arguments{"--data-dir",    control_directory().string(),
                                     "--request-log", request_log().string(),
                                     "--scenario",    daemon.scenario};
  // With nothing changed, the daemon gets no --demo-data argument. With only_changed and an empty
  // list it still gets a folder, to which nothing is written.
  if (!daemon.changed.empty() || daemon.only_changed) {
    const fs::path demo = root() / "demo";
    if (daemon.only_changed) {
      fs::create_directories(demo);
      for (const auto& [name, content] : daemon.changed) write_file(demo / name, content);
    } else {
      demo_data_with(demo, daemon.changed);
    }
    arguments.insert(arguments.end(), {"--demo-data", demo.string()});
  }
  // One daemon at a time: the one before has ended before the next binds the socket.
  daemon_.reset();
  ProcessOptions options;
  if (daemon.quiet) options = {.environment = {}, .output = "/dev/null", .errors = "/dev/null"};
  daemon_.emplace(stand_in_daemon(arguments, options));
  return ready();
}

bool StandInWorld::ready() const {
  return daemon_listens_within(control_directory(), kListenLimit);
}

void StandInWorld::stop() {
  if (!daemon_) return;
  // The wait has no limit and relies on the daemon ending when its input closes.
  daemon_->close_input();
  daemon_->wait();
  daemon_.reset();
}

void StandInWorld::kill() {
  if (!daemon_) return;
  daemon_->kill();
  // Waits for the killed daemon to be gone, so its socket is no longer served on return.
  daemon_->wait();
  daemon_.reset();
}

std::vector<std::string> StandInWorld::requests() const {
  return read_lines(request_log());
}

std::size_t StandInWorld::requests_containing(std::string_view part) const {
  std::size_t count = 0;
  // Counts lines, not occurrences: a line with `part` in it twice adds 1.
  for (const auto& line : requests()) count += line.find(part) != std::string::npos ? 1 : 0;
  return count;
}

}  // namespace orlume::testing
