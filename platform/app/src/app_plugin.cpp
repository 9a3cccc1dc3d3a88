/*
 * Answers the page's questions about the program from a table that pairs a command with an AppInfo
 * field, so a further text field needs one more row.
 */
#include "app_plugin.hpp"

#include <string_view>

#include "orlume/core/json/value.hpp"
#include "orlume/core/json/write.hpp"

namespace orlume::platform::detail {

namespace {

struct AppCommand {
  std::string_view key;
  std::string AppInfo::*text;
};

constexpr AppCommand kAppCommands[] = {
    {"plugin:app|name", &AppInfo::name},
    {"plugin:app|version", &AppInfo::version},
    {"plugin:app|identifier", &AppInfo::identifier},
};

}  // namespace

bool answer_app_plugin(const AppInfo& info, Invocation& call) {
  for (const auto& command : kAppCommands) {
    if (call.command != command.key) continue;
    auto written = json::write(json::Value::string(info.*command.text));
    if (written) {
      call.reply.ok(std::move(*written));
    } else {
      // A failed write still answers the call, so true is returned and dispatch stops here.
      call.reply.err_text(written.error().text);
    }
    return true;
  }
  return false;
}

}  // namespace orlume::platform::detail
