/*
 * Passes web view trouble to a hub, both the events in envelopes from a page and failures of the
 * web view process.
 */
#include "orlume/crash/crash.hpp"

namespace orlume::crash {

Result<std::size_t, Rejected> capture_window_envelope(const Hub& hub, std::string_view envelope) {
  // The whole envelope is read before the first capture, so a rejected one captures nothing.
  std::vector<Event> events = ORLUME_TRY(read_page_envelope(envelope));
  for (Event& event : events) hub.capture(std::move(event), Source::page);
  return events.size();
}

Result<std::size_t, Rejected> capture_window_report(std::string_view envelope) {
  return capture_window_envelope(main_hub(), envelope);
}

void report_webview_failure(std::string_view reason) {
  Event event{.level = Level::error, .message = "web view process failed: " + std::string(reason)};
  event.tags = Tags{};
  event.tags->set("webview.failure", std::string(reason));
  main_hub().capture(std::move(event), Source::native);
}

}  // namespace orlume::crash
