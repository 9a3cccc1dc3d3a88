#pragma once
// Native crashes (a fatal signal) cannot be reported from inside the crashing process: the signal
// handler only writes a small report file with what it can gather safely, and the next start
// sends it. A report file holds plain lines:
//
//   orlume-crash-report 1
//   process app
//   release orlume-games-desktop@1.0.14
//   signal 11 1 0x0            (number, code, fault address)
//   message <text>             (only after a panic that could not be delivered)
//   frame 0x55d0c1a2b3c4       (innermost first)
//   image 0x55d0c1a00000 0x2f000 <build id or -> <path>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/core/io_error.hpp"
#include "orlume/core/result.hpp"
#include "orlume/crash/event.hpp"
#include "orlume/crash/stack.hpp"

namespace orlume::crash {

struct NativeCrash {
  std::string process{};
  std::string release{};
  int signal = 0;
  int code = 0;
  std::uintptr_t fault_address = 0;
  std::string message{};                 // the panic's message; empty for a plain signal
  std::vector<std::uintptr_t> frames{};  // innermost first
  std::vector<LoadedImage> images{};
};

struct ReportError {
  std::string text{};
};

// Installs the fatal-signal handlers; reports go to `folder` (created 0700).
IoResult<void> install_signal_handlers(const std::filesystem::path& folder, std::string_view process,
                                       std::string_view release);

// Tells the signal handler that this crash is reported already (a panic that was delivered).
void mark_crash_reported();
// Gives the signal handler the message of a panic whose report may not have left (one line, cut
// to fit).
void remember_panic_message(std::string_view message);

[[nodiscard]] Result<NativeCrash, ReportError> parse_report(std::string_view text);
[[nodiscard]] std::string write_report(const NativeCrash& crash);

// The event of a native crash: a fatal, unhandled exception named after the signal.
[[nodiscard]] Event crash_event(const NativeCrash& crash);

// Reads and removes every report waiting in `folder`; unreadable ones are removed too.
std::vector<NativeCrash> take_pending_reports(const std::filesystem::path& folder);

}  // namespace orlume::crash
