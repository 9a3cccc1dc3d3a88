/*
 * Turns a reply into a length-prefixed JSON frame, damaged on purpose when the scenario asks. The
 * two bad-length scenarios send a header with no body. The others change the reply or its text
 * first, and the length is taken last, so it still matches the body.
 */
#include "replies.hpp"

#include <variant>

#include "orlume/protocol/frame.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in {
namespace {

std::string header_only(std::uint32_t length) {
  const auto header = protocol::encode_length(length);
  return std::string(header.begin(), header.end());
}

}  // namespace

protocol::Response rejected(protocol::Problem code) {
  return protocol::response::Rejected{protocol::VERSION, code};
}

std::string frame_bytes(const protocol::Response& reply, Scenario scenario) {
  if (scenario == Scenario::BadFrameZero) return header_only(0);
  if (scenario == Scenario::BadFrameHuge) return header_only(protocol::MAX_RESPONSE_FRAME + 1);
  // A copy, since the caller may send the same reply again.
  protocol::Response sent = reply;
  if (scenario == Scenario::Version15) std::visit([](auto& kind) { kind.version = 15; }, sent);
  if (auto* social = std::get_if<protocol::response::SocialReply>(&sent);
      social && scenario == Scenario::SocialDone)
    social->reply = auth::social::reply::Done{};
  auto body = json::write(sent);
  if (!body) return header_only(0);  // demo data was read by the same records; cannot happen
  if (scenario == Scenario::TrailingGarbage) *body += "x";
  if (scenario == Scenario::ModMalformed && std::holds_alternative<protocol::Response::Mod>(reply)) {
    // The searched text is 9 characters long, so the insertion lands just inside the value's
    // opening quote: "open" would become "not_a_open".
    const std::size_t phase = body->find(R"("phase":")");
    if (phase != std::string::npos) body->insert(phase + 9, "not_a_");
  }
  return header_only(static_cast<std::uint32_t>(body->size())) + *body;
}

}  // namespace orlume::stand_in
