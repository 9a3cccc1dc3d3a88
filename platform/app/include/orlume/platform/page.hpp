#pragma once
// What travels between the framework and a page: who calls, and what the page receives.

#include <cstdint>
#include <string>
#include <variant>

namespace orlume::platform {

// The web view that made a call, as the framework knows it at the moment of the call.
struct Caller {
  std::string webview;     // the web view's label
  std::string window;      // the label of the window that holds it
  std::string url;         // the page it shows
  std::uint64_t page = 0;  // which load of that web view (raised on every navigation)
};

// One answer to one call: JSON text, a success body or an error value.
struct Answer {
  bool ok = false;
  std::string json;
  bool operator==(const Answer&) const = default;
};

// Messages that reach a page.
struct AnswerMessage {
  std::uint64_t call = 0;
  Answer answer;
};
struct ChannelMessage {
  std::uint64_t channel = 0;
  std::string json;
};
struct EventMessage {
  std::string name;
  std::string json;
};
using PageMessage = std::variant<AnswerMessage, ChannelMessage, EventMessage>;

// The bridge form of a channel inside a call's arguments: this prefix and the channel's id.
inline constexpr std::string_view kChannelPrefix = "__CHANNEL__:";

}  // namespace orlume::platform
