/*
 * Passes log events to one process-wide subscriber and records where a panic happened. An event
 * has to pass the cached minimum level and then the subscriber's own enabled(). The panic site is
 * kept per thread, for code that runs while the program terminates.
 */
#include "orlume/core/log.hpp"

#include <fmt/format.h>

#include <atomic>
#include <exception>

namespace orlume::log {
namespace {

std::atomic<Subscriber*> installed{nullptr};
std::atomic<Level> minimum{Level::Trace};

thread_local std::source_location panic_site;
thread_local bool panicked = false;

}  // namespace

std::string_view to_string(Level level) {
  switch (level) {
    case Level::Trace:
      return "TRACE";
    case Level::Debug:
      return "DEBUG";
    case Level::Info:
      return "INFO";
    case Level::Warn:
      return "WARN";
    case Level::Error:
      return "ERROR";
  }
  return "ERROR";
}

// The first subscriber wins and is not replaced or cleared here, so it must outlive all logging.
// Until `minimum` is stored, it is still Trace, and the subscriber's enabled() does the filtering.
bool install(Subscriber& subscriber) noexcept {
  Subscriber* none = nullptr;
  if (!installed.compare_exchange_strong(none, &subscriber, std::memory_order_acq_rel)) return false;
  minimum.store(subscriber.minimum_level(), std::memory_order_relaxed);
  return true;
}

bool enabled(Level level, std::string_view target) noexcept {
  if (level < minimum.load(std::memory_order_relaxed)) return false;
  Subscriber* subscriber = installed.load(std::memory_order_acquire);
  return subscriber != nullptr && subscriber->enabled(level, target);
}

void emit(Level level, std::string_view target, std::string_view message,
          std::initializer_list<Field> fields) noexcept {
  if (level < minimum.load(std::memory_order_relaxed)) return;
  Subscriber* subscriber = installed.load(std::memory_order_acquire);
  if (subscriber == nullptr || !subscriber->enabled(level, target)) return;
  // The span borrows the caller's initializer list, so a subscriber must copy any fields it keeps.
  subscriber->event(Event{level, target, message, std::span<const Field>(fields.begin(), fields.size())});
}

void panic(std::source_location where) noexcept {
  // Stored before std::terminate(), whose handler runs on this same thread and can then call
  // panic_location().
  panic_site = where;
  panicked = true;
  std::terminate();
}

std::string panic_location() {
  if (!panicked) return {};
  // The file's own name: a full build path would say little and be hidden as a long token.
  std::string_view file = panic_site.file_name();
  // Without a slash, npos + 1 wraps to 0 and the whole name stays.
  file = file.substr(file.find_last_of('/') + 1);
  return fmt::format("{}:{}", file, panic_site.line());
}

}  // namespace orlume::log
