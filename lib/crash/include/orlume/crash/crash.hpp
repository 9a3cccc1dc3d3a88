#pragma once
// Crash reporting for the process: set up once at start, then native crashes, panics, page
// reports and web-view failures become scrubbed, capped envelopes on the sender thread.
//
//   auto guard = crash::init("app", config);   // keep until exit; nothing when the DSN is unusable
//   crash::report_webview_failure("web_content_process_terminated");

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "orlume/core/result.hpp"
#include "orlume/crash/client.hpp"
#include "orlume/crash/envelope.hpp"
#include "orlume/crash/event.hpp"
#include "orlume/crash/scrub.hpp"

namespace orlume::crash {

inline constexpr std::string_view kReleasePrefix = "orlume-games-desktop@";

// What crash reporting is set up from; the application fills it from its settings.
struct Config {
  std::string dsn{};  // the endpoint's address; its key is public
  std::string version{};
  std::string commit{};  // 40 lower-case hexadecimal digits
  std::string environment = "production";
  PageOrigin page;
  // Where native crash reports wait for the next start; none: native crashes are not reported.
  std::optional<std::filesystem::path> report_folder{};
};

// Closes the client when dropped, after waiting up to the shutdown time-out for pending envelopes.
class Guard {
 public:
  explicit Guard(std::shared_ptr<Client> client) : client_(std::move(client)) {}
  Guard(Guard&&) noexcept = default;
  Guard& operator=(Guard&&) noexcept = default;
  ~Guard();

 private:
  std::shared_ptr<Client> client_{};
};

// Starts crash reporting once per process; nothing (and reporting stays off) when the DSN does
// not parse or the sender thread cannot start. Sends the native crash reports of earlier runs.
[[nodiscard]] std::optional<Guard> init(std::string_view process, const Config& config);

// The client options: release, environment, scrubbing and the transport, with fresh caps.
[[nodiscard]] Options options(std::string release, std::string environment, ScrubContext scrub,
                              std::shared_ptr<Transport> transport);

struct PanicLocation {
  std::string file{};
  std::uint32_t line = 0;
  std::uint32_t column = 0;
};

// A fatal, unhandled "panic" exception with the current stack, tagged with its location.
[[nodiscard]] Event panic_event(std::string message, const std::optional<PanicLocation>& location);

// Reports a terminating process (an uncaught exception or log::panic), waits up to 2 s for the
// report to leave, then runs the terminate handler that was installed before.
void install_panic_hook();

// The page's envelope, captured on the main hub.
Result<std::size_t, Rejected> capture_window_report(std::string_view envelope);
Result<std::size_t, Rejected> capture_window_envelope(const Hub& hub, std::string_view envelope);

// An error event "web view process failed: <reason>" tagged "webview.failure".
void report_webview_failure(std::string_view reason);

}  // namespace orlume::crash
