#pragma once
// One request as the stand-in website reads it, and the answer it writes back.

#include <string>
#include <string_view>

namespace orlume::stand_in_website {

struct Request {
  std::string method;
  std::string target;
  std::string body;
  // The path of the target, without its query.
  [[nodiscard]] std::string_view path() const {
    const std::string_view whole = target;
    return whole.substr(0, whole.find('?'));
  }
};

struct Reply {
  std::string_view status = "200 OK";
  std::string_view type = "text/html; charset=utf-8";
  std::string body;
};

[[nodiscard]] Reply not_found();
[[nodiscard]] Reply json_reply(std::string body);
// The reply as HTTP/1.1 bytes; the connection closes after it.
[[nodiscard]] std::string render(const Reply& reply);

}  // namespace orlume::stand_in_website
