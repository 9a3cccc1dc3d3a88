/*
 * Words the errors for page calls that are refused, unknown or badly formed, and reads arguments
 * out of an invocation. read_channel_value turns a prefixed string from the page into a Channel
 * tied to the calling page.
 */
#include "orlume/platform/arguments.hpp"

#include <charconv>

namespace orlume::platform {

std::string invalid_args_text(std::string_view command, std::string_view key, std::string_view reason) {
  std::string text = "invalid args `";
  text.append(key).append("` for command `").append(command).append("`: ").append(reason);
  return text;
}

std::string missing_key_text(std::string_view command, std::string_view key) {
  std::string text = "command ";
  text.append(command).append(" missing required key ").append(key);
  return text;
}

std::string refused_text(std::string_view command) {
  return "Command " + std::string(command) + " not allowed by ACL";
}

std::string not_found_text(std::string_view command) {
  return "Command " + std::string(command) + " not found";
}

const json::Value* argument_value(const Invocation& call, std::string_view key) {
  // Arguments that are not an object count as lacking the key, so null covers both cases.
  if (call.args.kind() != json::Kind::object) return nullptr;
  return call.args.find(key);
}

Result<Channel, std::string> read_channel_value(const Invocation& call, const json::Value& value) {
  constexpr std::string_view expected = "expected a channel reference";
  if (value.kind() != json::Kind::string) return fail("invalid type: not a string, " + std::string(expected));
  std::string_view text = value.as_string();
  if (!text.starts_with(kChannelPrefix))
    return fail("invalid channel `" + std::string(text) + "`, " + std::string(expected));
  std::string_view digits = text.substr(kChannelPrefix.size());
  std::uint64_t id = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  // from_chars stops quietly at the first non-digit, so "12x" yields 12 and is caught by the end
  // check. A number too large for 64 bits sets error.
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
    return fail("invalid channel `" + std::string(text) + "`, " + std::string(expected));
  }
  // Bound to the caller's view and page, so the id cannot reach another page.
  return Channel(call.app.core(), call.caller, id);
}

}  // namespace orlume::platform
