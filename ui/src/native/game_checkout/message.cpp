// A presenter's output line read as a purchase surface message.

#include "orlume/native/game_checkout/message.hpp"

#include "orlume/core/json/record.hpp"
#include "orlume/presenter_protocol/line_json.hpp"

namespace orlume::native::purchase {

Result<Message, json::ReadError> read_line(std::string_view line) {
  auto value = presenter_protocol::parse_line(line);
  if (!value) return fail(json::ReadError{std::move(value.error().text)});
  return json::read<Message>(*value);
}

}  // namespace orlume::native::purchase
