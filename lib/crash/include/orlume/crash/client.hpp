#pragma once
// Our crash-report client: fills in what every event carries (id, time, release, environment,
// contexts, scope tags), passes it through the before-send step (scrub, then cap) and hands it to
// the transport as one envelope. A hub holds the process's client; capturing on a hub without one
// does nothing.

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "orlume/crash/cap.hpp"
#include "orlume/crash/event.hpp"
#include "orlume/crash/scrub.hpp"
#include "orlume/crash/transport.hpp"

namespace orlume::crash {

// Where an event comes from. Page reports have a cap of their own, so a noisy page can never use
// up the room that native crashes need.
enum class Source { native, page };

struct Options {
  std::string release{};
  std::string environment{};
  // Module-path prefixes of our own code: frames under them are in-app.
  std::vector<std::string> in_app_include{"orlume_desktop", "orlume_host"};
  ScrubContext scrub;
  std::shared_ptr<Transport> transport{};
  std::chrono::milliseconds shutdown_timeout{2000};
};

class Client {
 public:
  explicit Client(Options options) : options_(std::move(options)) {}

  // The event id when the event was handed to the transport; nothing when it was dropped.
  std::optional<std::string> capture(Event event, Source source);
  bool flush(std::chrono::steady_clock::duration limit);
  // Tags applied over every event's own tags.
  void set_tag(std::string name, std::string value);

  // The before-send step: scrub, then the cap of the event's source.
  std::optional<Event> before_send(Event event, Source source, Cap::Clock::time_point now);

  const Options& options() const { return options_; }

 private:
  Event prepare(Event event) const;

  Options options_;
  mutable std::mutex scope_mutex_;
  Tags scope_tags_;  // guarded by scope_mutex_
  Cap native_cap_;
  Cap page_cap_;
};

class Hub {
 public:
  void bind(std::shared_ptr<Client> client);
  std::shared_ptr<Client> client() const;
  std::optional<std::string> capture(Event event, Source source) const;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<Client> client_{};  // guarded by mutex_
};

// The process-wide hub that init binds, whichever thread captures.
Hub& main_hub();

// A fresh event id: 32 lower-case hexadecimal digits.
std::string new_event_id();

}  // namespace orlume::crash
