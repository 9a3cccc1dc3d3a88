#pragma once
// Reading a call's arguments by key. Failures carry the framework's argument texts:
//   "invalid args `KEY` for command `NAME`: REASON"
// where REASON is "command NAME missing required key KEY" for a missing key and the JSON reader's
// message for a value of the wrong form.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "orlume/core/json/record.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/core/result.hpp"
#include "orlume/platform/channel.hpp"
#include "orlume/platform/color.hpp"
#include "orlume/platform/invocation.hpp"

namespace orlume::platform {

struct ArgumentError {
  std::string text;
  bool operator==(const ArgumentError&) const = default;
};

[[nodiscard]] std::string invalid_args_text(std::string_view command, std::string_view key,
                                            std::string_view reason);
[[nodiscard]] std::string missing_key_text(std::string_view command, std::string_view key);

// The member under `key`, or null when the arguments are no object or lack it.
[[nodiscard]] const json::Value* argument_value(const Invocation& call, std::string_view key);

// A channel argument: the bridge's "__CHANNEL__:<id>" text, bound to the calling page.
[[nodiscard]] Result<Channel, std::string> read_channel_value(const Invocation& call,
                                                              const json::Value& value);

namespace detail {
template <typename T>
struct optional_of {
  using type = void;
};
template <typename T>
struct optional_of<std::optional<T>> {
  using type = T;
};

template <typename T>
Result<T, std::string> read_value(const Invocation& call, const json::Value& value) {
  if constexpr (std::is_same_v<T, json::Value>) {
    return value;
  } else if constexpr (std::is_same_v<T, Color>) {
    return read_color(value);
  } else if constexpr (std::is_same_v<T, Channel>) {
    return read_channel_value(call, value);
  } else {
    auto read = json::read<T>(value);
    if (!read) return fail(std::move(read.error().text));
    return std::move(*read);
  }
}
}  // namespace detail

// Required values fail when the key is missing; std::optional<T> reads a missing key and null as
// none. Any type the record kit reads works, plus json::Value (unread), Color and Channel.
template <typename T>
[[nodiscard]] Result<T, ArgumentError> read_argument(const Invocation& call, std::string_view key) {
  const json::Value* value = argument_value(call, key);
  using Inner = typename detail::optional_of<T>::type;
  if constexpr (!std::is_void_v<Inner>) {
    if (value == nullptr || value->is_null()) return T{};
    auto read = detail::read_value<Inner>(call, *value);
    if (!read) return fail(ArgumentError{invalid_args_text(call.command, key, read.error())});
    return T{std::move(*read)};
  } else {
    if (value == nullptr) {
      return fail(ArgumentError{invalid_args_text(call.command, key, missing_key_text(call.command, key))});
    }
    auto read = detail::read_value<T>(call, *value);
    if (!read) return fail(ArgumentError{invalid_args_text(call.command, key, read.error())});
    return std::move(*read);
  }
}

}  // namespace orlume::platform
