#pragma once
// The program's log: every event of our own components at INFO and above becomes one redacted line
// in the rotating files of the "diagnostics" folder, echoed to standard error.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "orlume/core/io_error.hpp"
#include "orlume/core/log.hpp"
#include "orlume/diagnostics/sink.hpp"

namespace orlume::diagnostics {

// The target of the log's own events.
inline constexpr std::string_view kTarget = "orlume_desktop_daemon::diagnostics";
// Targets of our own modules begin with this; everything else is never written.
inline constexpr std::string_view kOwnTargetPrefix = "orlume_";

class Diagnostics final : public log::Subscriber {
 public:
  // Creates dir (0700, with missing parents); no file is opened before the first event.
  static IoResult<std::unique_ptr<Diagnostics>> create(std::filesystem::path dir, std::string component,
                                                       std::optional<std::string> home);

  bool enabled(log::Level level, std::string_view target) const noexcept override;
  void event(const log::Event& event) noexcept override;
  log::Level minimum_level() const noexcept override { return log::Level::Info; }

  void set_echo(bool echo) { echo_.store(echo, std::memory_order_relaxed); }

  // The redacted line of an event at a given time, without writing it.
  std::string line_of(const log::Event& event, std::chrono::system_clock::time_point when) const;
  // Echoes a finished line and appends it to the file.
  void write_line(std::string_view line) noexcept;

 private:
  Diagnostics(std::filesystem::path dir, std::string component, std::optional<std::string> home);
  void echo(std::string_view line) const noexcept;
  void append_to_file(std::string_view line) noexcept;

  std::optional<std::string> home_;
  std::mutex mutex_;
  Sink sink_;  // guarded by mutex_
  std::atomic<bool> poisoned_{false};
  std::atomic<bool> echo_{false};
};

// Installs the log of `component` in the "diagnostics" folder of the control directory `base`, with
// echo, for the rest of the process. Only the first call in a process can succeed; false when the
// folder cannot be created or a subscriber is installed already.
bool init(const std::filesystem::path& base, std::string_view component);

// The "diagnostics_started" event with the component and the build's version, commit and environment.
void record_start(std::string_view component);

}  // namespace orlume::diagnostics
