#pragma once
// The envelope of one control request: the protocol version, then the command.

#include <cstdint>
#include <string>

#include "orlume/core/json/record.hpp"
#include "orlume/core/result.hpp"
#include "orlume/protocol/command.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::protocol {

struct Request {
  std::uint32_t version = VERSION;
  Command command;
};

constexpr auto describe(json::tag<Request>) {
  return json::record<Request>("Request", json::strict, json::member("version", &Request::version),
                               json::member("command", &Request::command));
}

// The request with the current protocol version.
[[nodiscard]] Request make_request(Command command);

// Appends the request's compact JSON body to `out`; on failure `out` may hold a partial text.
[[nodiscard]] Result<void, json::WriteError> write_request_body(std::string& out, const Request& request);

}  // namespace orlume::protocol
