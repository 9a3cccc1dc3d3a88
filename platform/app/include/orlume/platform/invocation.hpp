#pragma once
// One call of a command from a page, owned by whoever handles it.

#include <string>

#include "orlume/core/json/value.hpp"
#include "orlume/platform/app.hpp"
#include "orlume/platform/page.hpp"
#include "orlume/platform/reply.hpp"

namespace orlume::platform {

struct Invocation {
  App app;
  std::string command;
  json::Value args;  // the page's argument object
  Caller caller;
  Reply reply;
};

// "Command NAME not allowed by ACL" and "Command NAME not found".
[[nodiscard]] std::string refused_text(std::string_view command);
[[nodiscard]] std::string not_found_text(std::string_view command);

}  // namespace orlume::platform
