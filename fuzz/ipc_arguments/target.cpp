// The dispatcher's reader of a page's call arguments. Input: the argument JSON a page sends.
// Properties: a read succeeds exactly when the key holds a value of the asked form, gives that
// value, and every refusal carries the framework's "invalid args" text naming key and command.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlume/core/json/parse.hpp"
#include "orlume/platform/arguments.hpp"
#include "property.hpp"

namespace orlume::fuzz {
namespace {

// Parses the input once and reads a few fixed keys from it as several C++ types. The untyped
// lookup is the reference: the whole-value and string reads must succeed exactly when it says so,
// while the number, list and record reads are checked only when they refuse. This command name
// goes into both the call and the expected refusal text, so the two must stay the same.
constexpr std::string_view kCommand = "fuzz_command";

struct Bounds {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::optional<std::string> title;
  bool operator==(const Bounds&) const = default;
};

constexpr auto describe(json::tag<Bounds>) {
  return json::record<Bounds>("Bounds", json::lenient, json::member("width", &Bounds::width),
                              json::member("height", &Bounds::height),
                              json::member("title", &Bounds::title, json::left_out_when_absent));
}

template <typename T>
void check_refusal(const Result<T, platform::ArgumentError>& read, std::string_view key) {
  if (read) return;
  // The empty reason leaves just the fixed start of the message, so the wording after it may vary.
  const std::string prefix = platform::invalid_args_text(kCommand, key, "");
  require(read.error().text.starts_with(prefix), "a refusal names the key and the command",
          read.error().text);
}

void check_key(const platform::Invocation& call, std::string_view key) {
  // Null means the key is missing. A key sent with JSON null gives a pointer to a null value,
  // hence the two tests for none below.
  const json::Value* held = platform::argument_value(call, key);

  auto whole = platform::read_argument<json::Value>(call, key);
  require(whole.has_value() == (held != nullptr), "a value is read exactly when the key is there");
  if (whole) require(*whole == *held, "the value read is the value sent");
  check_refusal(whole, key);

  auto text = platform::read_argument<std::string>(call, key);
  const bool is_string = held != nullptr && held->kind() == json::Kind::string;
  require(text.has_value() == is_string, "a string is read exactly from a string");
  // The check above ties success to is_string, so held is not null here.
  if (text) require(*text == held->as_string(), "the string read is the string sent");
  check_refusal(text, key);

  auto maybe = platform::read_argument<std::optional<std::string>>(call, key);
  const bool none = held == nullptr || held->is_null();
  // The outer optional says whether the read succeeded, the inner one whether there was a string:
  // null gives a success holding none, 5 must give a refusal.
  if (none) require(maybe.has_value() && !maybe->has_value(), "missing and null read as none");
  if (!none) require(maybe.has_value() == is_string, "an optional string is read from a string");
  check_refusal(maybe, key);

  check_refusal(platform::read_argument<std::uint64_t>(call, key), key);
  check_refusal(platform::read_argument<std::vector<std::int32_t>>(call, key), key);
  check_refusal(platform::read_argument<Bounds>(call, key), key);
  auto color = platform::read_argument<platform::Color>(call, key);
  check_refusal(color, key);
  // Only a colour read from a string has a second reading to compare with.
  if (color && is_string) {
    auto direct = platform::parse_hex_color(held->as_string());
    require(direct.has_value() && *direct == *color, "a colour text reads as its hex form");
  }
}

}  // namespace
}  // namespace orlume::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orlume;
  auto args = json::parse(fuzz::as_text(data, size));
  if (!args) return 0;
  const platform::Invocation call{platform::App(nullptr), std::string(fuzz::kCommand), std::move(*args),
                                  platform::Caller{}, platform::Reply()};
  // Members under other names are never looked up.
  for (std::string_view key : {"a", "b", "game", "theme", ""}) fuzz::check_key(call, key);
  return 0;
}
