/*
 * Builds the common replies and writes any reply out as one complete HTTP/1.1 message, with
 * Content-Length taken from the body's size in bytes so the client knows where it ends.
 */
#include "exchange.hpp"

namespace orlume::stand_in_website {

Reply not_found() {
  return Reply{.status = "404 Not Found", .type = "text/plain", .body = "not found"};
}

Reply json_reply(std::string body) {
  return Reply{.type = "application/json", .body = std::move(body)};
}

std::string render(const Reply& reply) {
  return "HTTP/1.1 " + std::string(reply.status) + "\r\nContent-Type: " + std::string(reply.type) +
         "\r\nContent-Length: " + std::to_string(reply.body.size()) +
         "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + reply.body;
}

}  // namespace orlume::stand_in_website
