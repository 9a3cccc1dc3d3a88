#pragma once
// The shape every domain's rejection kind shares: the protocol version and the domain's problem
// code. A domain names its rejection kinds,
//
//   using InstallRejected = protocol::ProblemReply<"install_rejected", "InstallRejected">;
//
// and, once it describes its problems, gives their type as the third argument
// (`protocol::ProblemReply<"install_rejected", "InstallRejected", library::Problem>`).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "orlume/core/json/describe.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/protocol/kind.hpp"

namespace orlume::protocol {

// A name given as a template argument.
template <std::size_t N>
struct FixedName {
  char text[N]{};
  constexpr FixedName(const char (&literal)[N]) { std::copy_n(literal, N, text); }
  [[nodiscard]] constexpr std::string_view view() const { return {text, N - 1}; }
};

template <FixedName Wire, FixedName Name, typename Problem = json::Value>
struct ProblemReply {
  static constexpr ReplyKind wire{.name = Wire.view()};
  std::uint32_t version = 0;
  Problem problem{};
};

template <FixedName Wire, FixedName Name, typename Problem>
constexpr auto describe(json::tag<ProblemReply<Wire, Name, Problem>>) {
  using Reply = ProblemReply<Wire, Name, Problem>;
  return json::record<Reply>(Name.view(), json::strict, json::member("version", &Reply::version),
                             json::member("problem", &Reply::problem));
}

}  // namespace orlume::protocol
