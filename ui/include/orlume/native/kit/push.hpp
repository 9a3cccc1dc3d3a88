#pragma once
// What the application sends the page besides command answers, each named with the type it carries:
// an event emitted to a web view, or the messages of a command's channel argument. An emitter sends
// through its Event, so the payload's type is the one the name declares; the push table
// (dispatch/push_table.cpp) lists every Event and PageChannel, so `orlume-probe shapes` prints their
// shapes and the page's types of them are generated like the replies.
//
//   inline constexpr Event<std::optional<View>> EVENT{"desktop-checkout"};
//   emit(app, "main", EVENT, view);                // written by View's description, or null
//   inline constexpr Event<void> kLinkEvent{"desktop-link"};
//   emit(app, "main", kLinkEvent);                 // payload null

#include <string>
#include <string_view>
#include <utility>

#include "orlume/core/json/record.hpp"
#include "orlume/core/json/shape.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native {

// An event and its payload's type; void for an event whose payload is null.
template <typename T>
struct Event {
  using payload = T;
  std::string_view name;
};

// The messages a command sends on its channel argument `key`.
template <typename T>
struct PageChannel {
  using message = T;
  std::string_view command;
  std::string_view key;
};

// Emits the event to web view `window` with the payload in its text form; false when the payload
// cannot be written (invalid UTF-8 text) or the web view is gone.
template <typename T>
bool emit(const platform::App& app, std::string_view window, Event<T> event, const T& payload) {
  auto text = json::write(payload);
  return text && app.emit_to(window, event.name, std::move(*text)).has_value();
}
inline bool emit(const platform::App& app, std::string_view window, Event<void> event) {
  return app.emit_to(window, event.name, "null").has_value();
}

// The push table's rows.
struct EventRow {
  std::string_view name;
  json::Value (*shape)(json::Shapes& shapes) = nullptr;
};
struct ChannelRow {
  std::string_view command;
  std::string_view key;
  json::Value (*shape)(json::Shapes& shapes) = nullptr;
};

namespace detail {
template <typename T>
json::Value push_shape(json::Shapes& shapes) {
  return shapes.of<T>();
}
}  // namespace detail

template <typename T>
constexpr EventRow event_row(Event<T> event) {
  return EventRow{event.name, &detail::push_shape<T>};
}
template <typename T>
constexpr ChannelRow channel_row(PageChannel<T> channel) {
  return ChannelRow{channel.command, channel.key, &detail::push_shape<T>};
}

}  // namespace orlume::native
