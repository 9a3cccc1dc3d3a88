#include "replies.hpp"

#include <variant>

#include "orlume/protocol/frame.hpp"
#include "orlume/protocol/limits.hpp"
#include "orlume/protocol/request.hpp"

namespace orlume::stand_in {
namespace {

constexpr std::uint32_t HOST_INTERFACE_VERSION = 1;
// How long after `ready` the push-on-watch scenario speaks again on the main watch.
constexpr std::uint32_t MAIN_WATCH_PUSH_DELAY_MS = 200;

protocol::Response rejected(protocol::Problem code) {
  return protocol::response::Rejected{protocol::VERSION, code};
}

std::string header_only(std::uint32_t length) {
  const auto header = protocol::encode_length(length);
  return std::string(header.begin(), header.end());
}

}  // namespace

Answer answer_to(std::string_view request_body, const DemoData& data, const Identity& self,
                 Scenario scenario) {
  auto request = json::read_text<protocol::Request>(request_body);
  if (!request) return {{rejected(protocol::Problem::invalid_request)}};
  if (request->version != protocol::VERSION) return {{rejected(protocol::Problem::incompatible_version)}};
  if (std::holds_alternative<protocol::command::Watch>(request->command)) {
    const auto pid = static_cast<std::uint32_t>(scenario == Scenario::WrongPid ? self.pid + 1 : self.pid);
    const protocol::Response ready =
        protocol::response::Ready{protocol::VERSION, self.instance, pid, HOST_INTERFACE_VERSION};
    if (scenario == Scenario::PushOnWatch) return {{ready, ready}, MAIN_WATCH_PUSH_DELAY_MS};
    return {{ready}};
  }
  if (const Feed* feed = feed_for(data, request->command)) return {feed->states, feed->push_interval_ms};
  return {{rejected(protocol::Problem::invalid_request)}};
}

std::string frame_bytes(const protocol::Response& reply, Scenario scenario) {
  if (scenario == Scenario::BadFrameZero) return header_only(0);
  if (scenario == Scenario::BadFrameHuge) return header_only(protocol::MAX_RESPONSE_FRAME + 1);
  protocol::Response sent = reply;
  if (scenario == Scenario::Version15) std::visit([](auto& kind) { kind.version = 15; }, sent);
  auto body = json::write(sent);
  if (!body) return header_only(0);  // demo data was read by the same records; cannot happen
  if (scenario == Scenario::TrailingGarbage) *body += "x";
  return header_only(static_cast<std::uint32_t>(body->size())) + *body;
}

}  // namespace orlume::stand_in
