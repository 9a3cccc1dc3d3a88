#pragma once
// What a purchase surface says to the application: that its page is ready, its content height, an
// answer to the prompt, or a wish to buy sparks first. Read from a presenter's output line and from
// the argument "message" of desktop_purchase_message alike.

#include <cstdint>
#include <string_view>
#include <variant>

#include "orlume/commerce/game_checkout.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/core/json/read_error.hpp"
#include "orlume/core/result.hpp"

namespace orlume::native::purchase {

struct Ready {};
struct Resize {
  double height = 0;
};
struct Answer {
  std::uint64_t id = 0;
  std::uint64_t epoch = 0;
  orlume::auth::game_checkout::Action action;
};
struct Sparks {
  std::uint64_t epoch = 0;
};

// "ready" ignores any other member; the other kinds take only their own.
constexpr auto describe(json::tag<Ready>) {
  return json::record<Ready>("Ready", json::lenient);
}
constexpr auto describe(json::tag<Resize>) {
  return json::record<Resize>("Resize", json::strict, json::member("height", &Resize::height));
}
constexpr auto describe(json::tag<Answer>) {
  return json::record<Answer>("Action", json::strict, json::member("id", &Answer::id),
                              json::member("epoch", &Answer::epoch), json::member("action", &Answer::action));
}
constexpr auto describe(json::tag<Sparks>) {
  return json::record<Sparks>("Sparks", json::strict, json::member("epoch", &Sparks::epoch));
}

using Message = std::variant<Ready, Resize, Answer, Sparks>;

constexpr auto describe(json::tag<Message>) {
  return json::internally_tagged<Message>("Message", "kind", json::strict, json::kind<Ready>("ready"),
                                          json::kind<Resize>("resize"), json::kind<Answer>("action"),
                                          json::kind<Sparks>("sparks"));
}

// One presenter output line as a message, with the channel's UTF-8, nesting and trailing-space checks.
[[nodiscard]] Result<Message, json::ReadError> read_line(std::string_view line);

}  // namespace orlume::native::purchase
