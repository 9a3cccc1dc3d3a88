/*
 * Reports a panic from inside the std::terminate handler. on_terminate takes the message from the
 * current exception, stores it for the signal handler, then tries to send the event at once. If
 * delivery succeeds, the signal handler is told to write no report; otherwise the abort lets that
 * handler, if installed, leave a report on disk that carries the message.
 */
#include <charconv>
#include <exception>
#include <string>

#include "orlume/core/log.hpp"
#include "orlume/crash/crash.hpp"
#include "orlume/crash/native_report.hpp"
#include "orlume/crash/stack.hpp"

namespace orlume::crash {
namespace {

constexpr std::chrono::seconds kPanicFlush{2};
// Frames of the hook itself and of the runtime's terminate path.
constexpr int kHookFrames = 2;

std::terminate_handler previous_hook = nullptr;

std::string panic_message() {
  const std::exception_ptr current = std::current_exception();
  // std::terminate was called with no exception being handled.
  if (!current) return "explicit panic";
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& error) {
    return error.what();
  } catch (const std::string& text) {
    return text;
  } catch (const char* text) {
    return text != nullptr ? text : "panic with a non-text payload";
  } catch (...) {
    return "panic with a non-text payload";
  }
}

// log::panic records "file:line".
std::optional<PanicLocation> panic_location() {
  const std::string where = log::panic_location();
  const std::size_t colon = where.rfind(':');
  if (where.empty() || colon == std::string::npos) return std::nullopt;
  PanicLocation location{.file = where.substr(0, colon)};
  const char* digits = where.data() + colon + 1;
  auto [end, error] = std::from_chars(digits, where.data() + where.size(), location.line);
  if (error != std::errc{} || end != where.data() + where.size()) return std::nullopt;
  return location;
}

[[noreturn]] void on_terminate() {
  const Hub& hub = main_hub();
  const std::string message = panic_message();
  // Until it is known to have left, the abort that follows keeps the report for the next start.
  remember_panic_message(message);
  if (auto client = hub.client()) {
    const Transport* transport = client->options().transport.get();
    const std::uint64_t failures_before = transport != nullptr ? transport->failures() : 0;
    const bool sent = client->capture(panic_event(message, panic_location()), Source::native).has_value();
    // An idle queue alone does not prove delivery, so the failure count must also be unchanged.
    if (sent && client->flush(kPanicFlush) && transport->failures() == failures_before) mark_crash_reported();
  }
  // The earlier handler may end the process itself; the abort below covers one that returns.
  if (previous_hook != nullptr) previous_hook();
  std::abort();
}

}  // namespace

Event panic_event(std::string message, const std::optional<PanicLocation>& location) {
  Exception exception{.type = "panic",
                      .value = std::move(message),
                      .stacktrace = current_stacktrace(kHookFrames),
                      .mechanism = Mechanism{.type = "panic", .handled = false}};
  Event event{.level = Level::fatal, .exception = ExceptionList{{std::move(exception)}}};
  if (location) {
    event.tags = Tags{};
    std::string text = location->file + ":" + std::to_string(location->line);
    // A column of 0 is left out, which gives "a.cpp:42" and not "a.cpp:42:0".
    if (location->column != 0) text += ":" + std::to_string(location->column);
    event.tags->set("panic.location", std::move(text));
  }
  event.debug_meta = debug_meta(loaded_images());
  return event;
}

// Must be called only once: a second call would save on_terminate as its own predecessor, and a
// panic would then call it without end.
void install_panic_hook() {
  previous_hook = std::set_terminate(on_terminate);
}

}  // namespace orlume::crash
