#pragma once
// The page opens a website destination in the system's browser, mail client or agent application.

#include <string>
#include <string_view>
#include <variant>

#include "orlume/core/json/record.hpp"
#include "orlume/core/result.hpp"
#include "orlume/environment/settings.hpp"
#include "orlume/native/kit/unread.hpp"
#include "orlume/native/links/destination.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native {

// What every command that hands an address to the player's browser answers when none opens it.
inline constexpr std::string_view NO_BROWSER = "Could not open your browser";

// A value the page sent that names no destination.
struct InvalidDestination {
  std::string code = "invalid_args";
  std::string message = "This page isn\u2019t available";
  // "destination: " and the reader's message.
  std::string reason;
  bool operator==(const InvalidDestination&) const = default;
};

constexpr auto describe(json::tag<InvalidDestination>) {
  return json::record<InvalidDestination>("InvalidDestination", json::strict,
                                          json::member("code", &InvalidDestination::code),
                                          json::member("message", &InvalidDestination::message),
                                          json::member("reason", &InvalidDestination::reason));
}

// Why nothing was opened: the object above, or a text the page shows.
struct WebsiteError {
  std::variant<InvalidDestination, std::string> why;
  bool operator==(const WebsiteError&) const = default;
};

// Reads the destination, builds its address from `sites` and hands it to the system's opener.
Result<void, WebsiteError> open_website(const platform::App& app, const json::Value& destination,
                                        const environment::Settings& sites);

// The command: open_website with the built-in sites.
Result<void, WebsiteError> desktop_open_website(platform::App app, Unread<Destination> destination);

}  // namespace orlume::native

// An object for an invalid destination, a JSON string otherwise.
template <>
struct orlume::json::Codec<orlume::native::WebsiteError> {
  static Result<native::WebsiteError, ReadError> read(const Value& value) {
    if (value.is_string()) return native::WebsiteError{value.as_string()};
    return native::WebsiteError{ORLUME_TRY(Codec<native::InvalidDestination>::read(value))};
  }
  static Value to_value(const native::WebsiteError& error) {
    return std::visit([](const auto& why) { return Codec<std::decay_t<decltype(why)>>::to_value(why); },
                      error.why);
  }
};
