#pragma once
// One queued event as the batch endpoint receives it, and a batch taken for sending.

#include <cstdint>
#include <string>
#include <vector>

#include "orlume/core/json/describe.hpp"
#include "orlume/core/json/value.hpp"

namespace orlume::analytics {

struct Event {
  std::string event;
  std::string distinct_id;  // the anonymous id when the event was queued
  json::Value properties;   // an object, keys in byte order, stamped properties included
  std::string timestamp;    // RFC 3339 UTC with milliseconds

  bool operator==(const Event&) const = default;
};

constexpr auto describe(json::tag<Event>) {
  return json::record<Event>("analytics::Event", json::strict, json::member("event", &Event::event),
                             json::member("distinct_id", &Event::distinct_id),
                             json::member("properties", &Event::properties),
                             json::member("timestamp", &Event::timestamp));
}

struct Batch {
  std::vector<Event> events;     // oldest first, at most 20
  std::uint64_t generation = 0;  // of the state when the batch was taken
};

// The request body of one batch post.
struct BatchBody {
  std::string api_key;
  std::vector<Event> batch;
};

constexpr auto describe(json::tag<BatchBody>) {
  return json::record<BatchBody>("analytics::BatchBody", json::strict,
                                 json::member("api_key", &BatchBody::api_key),
                                 json::member("batch", &BatchBody::batch));
}

}  // namespace orlume::analytics
