// A checkout presenter's output as the application reads it: split into lines by the application's
// line reader (in two chunks, split where the first byte says), each line read as a purchase surface
// message, and an answer relayed to the daemon as the in-game checkout request. Properties: an
// accepted message writes back to a line that reads again to the same text; an accepted answer's
// action always makes a request body.

#include <string>

#include "orlume/core/json/record.hpp"
#include "orlume/native/game_checkout/message.hpp"
#include "orlume/presenter_protocol/line_buffer.hpp"
#include "orlume/protocol/request.hpp"
#include "property.hpp"

namespace orlume::fuzz {
namespace {

using presenter_protocol::ApplicationLineReader;
using Outcome = ApplicationLineReader::Outcome;

void relay(const native::purchase::Message& message) {
  const auto written = json::write(message);
  require(written.has_value(), "an accepted message writes");
  const auto again = native::purchase::read_line(*written);
  require(again.has_value(), "a written message reads again", *written);
  require(json::write(*again) == written, "a message writes back to the same text", *written);
  if (const auto* answer = std::get_if<native::purchase::Answer>(&message)) {
    std::string body;
    const auto made =
        protocol::write_request_body(body, protocol::make_request(protocol::command::GameCheckout{
                                               .player_id = "p-1", .action = answer->action}));
    require(made.has_value(), "an answer's action makes a request body");
  }
}

void read_lines(const std::vector<std::string_view>& chunks) {
  ApplicationLineReader reader;
  for (std::string_view chunk : chunks) {
    reader.append(chunk);
    for (;;) {
      auto next = reader.next();
      if (next.outcome == Outcome::stop) return;
      if (next.outcome == Outcome::need_more) break;
      if (auto message = native::purchase::read_line(next.line)) relay(*message);
    }
  }
  auto last = reader.finish();
  if (last.outcome != Outcome::line) return;
  if (auto message = native::purchase::read_line(last.line)) relay(*message);
}

}  // namespace
}  // namespace orlume::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orlume;
  if (size == 0) return 0;
  const auto [first, second] = fuzz::two_reads(data, size);
  fuzz::read_lines({first, second});
  return 0;
}
