/*
 * Carries an event from capture to the transport: defaults are filled in, personal data is
 * scrubbed, a cap decides whether the event may go, and only then is the envelope written and
 * handed over. A Hub holds the bound Client and forwards captures to it, doing nothing while none
 * is bound. Scope tags and the bound pointer can change from other threads, so each sits behind
 * its own mutex.
 */
#include "orlume/crash/client.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "orlume/crash/contexts.hpp"
#include "orlume/crash/envelope.hpp"

namespace orlume::crash {
namespace {

constexpr std::string_view kSdkName = "orlume-games-desktop";
constexpr std::string_view kSdkVersion = "0.1.0";

double unix_seconds_now() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

bool starts_with_any(const std::optional<std::string>& text, const std::vector<std::string>& prefixes) {
  return text && std::ranges::any_of(prefixes, [&](const std::string& p) { return text->starts_with(p); });
}

// A plain prefix test on module or function: the prefix "app" marks "app::run" and also
// "apple::run". A frame that has neither name is left as it is.
void mark_in_app(std::optional<Stacktrace>& stacktrace, const std::vector<std::string>& prefixes) {
  if (!stacktrace) return;
  for (Frame& frame : stacktrace->frames) {
    if (!frame.in_app &&
        (starts_with_any(frame.module, prefixes) || starts_with_any(frame.function, prefixes)))
      frame.in_app = true;
  }
}

}  // namespace

// Two 64-bit draws, each padded to 16 digits, always give 32 lower-case hexadecimal digits; a draw
// of 255 becomes 00000000000000ff. Each thread has its own generator, so no lock is needed.
std::string new_event_id() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  return fmt::format("{:016x}{:016x}", generator(), generator());
}

Event Client::prepare(Event event) const {
  if (!event.event_id) event.event_id = new_event_id();
  if (!event.timestamp) event.timestamp = unix_seconds_now();
  if (!event.level) event.level = Level::error;
  if (!event.platform) event.platform = "native";
  if (!event.release) event.release = options_.release;
  if (!event.environment) event.environment = options_.environment;
  // Unlike the fields above, this one replaces whatever the event brought along.
  event.sdk = Sdk{std::string(kSdkName), std::string(kSdkVersion)};
  add_default_contexts(event);
  if (event.exception) {
    for (Exception& exception : event.exception->values)
      mark_in_app(exception.stacktrace, options_.in_app_include);
  }
  mark_in_app(event.stacktrace, options_.in_app_include);
  std::lock_guard lock(scope_mutex_);
  // The loop dereferences the event's tags, so they must exist as soon as there is one scope tag.
  if (!scope_tags_.entries.empty() && !event.tags) event.tags = Tags{};
  for (const auto& [name, value] : scope_tags_.entries) event.tags->set(name, value);
  return event;
}

// Scrubbing comes first, so the cap compares cleaned events. Page and native events have separate
// caps, so a flood from one source cannot use up the other's allowance.
std::optional<Event> Client::before_send(Event event, Source source, Cap::Clock::time_point now) {
  Event scrubbed = scrub(std::move(event), options_.scrub);
  Cap& cap = source == Source::page ? page_cap_ : native_cap_;
  if (!cap.admit(identity(scrubbed), now)) return std::nullopt;
  return scrubbed;
}

std::optional<std::string> Client::capture(Event event, Source source) {
  auto sendable = before_send(prepare(std::move(event)), source, Cap::Clock::now());
  if (!sendable || !options_.transport) return std::nullopt;
  auto envelope = write_envelope(*sendable);
  if (!envelope) return std::nullopt;
  options_.transport->send_envelope(std::move(*envelope));
  // An id means the envelope was handed to the transport, not that it was delivered.
  return sendable->event_id;
}

bool Client::flush(std::chrono::steady_clock::duration limit) {
  return !options_.transport || options_.transport->flush(limit);
}

void Client::set_tag(std::string name, std::string value) {
  std::lock_guard lock(scope_mutex_);
  scope_tags_.set(std::move(name), std::move(value));
}

void Hub::bind(std::shared_ptr<Client> client) {
  std::lock_guard lock(mutex_);
  client_ = std::move(client);
}

std::shared_ptr<Client> Hub::client() const {
  std::lock_guard lock(mutex_);
  return client_;
}

std::optional<std::string> Hub::capture(Event event, Source source) const {
  // Holding our own shared pointer keeps the client alive if bind replaces it meanwhile, and the
  // hub's lock is not held during the capture.
  auto bound = client();
  if (!bound) return std::nullopt;
  return bound->capture(std::move(event), source);
}

Hub& main_hub() {
  static Hub hub;
  return hub;
}

}  // namespace orlume::crash
