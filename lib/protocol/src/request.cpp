/*
 * Builds requests stamped with the protocol's VERSION and writes them as JSON text onto a caller's
 * string.
 */
#include "orlume/protocol/request.hpp"

#include <utility>

namespace orlume::protocol {

Request make_request(Command command) {
  return Request{VERSION, std::move(command)};
}

Result<void, json::WriteError> write_request_body(std::string& out, const Request& request) {
  return json::write_to(out, json::to_value(request));
}

}  // namespace orlume::protocol
