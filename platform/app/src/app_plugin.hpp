#pragma once
// The framework's own "app" plugin: the program's name, version and identifier for the page.
// Runs after the permission check, before the application's command handler.

#include "orlume/platform/app_info.hpp"
#include "orlume/platform/invocation.hpp"

namespace orlume::platform::detail {

// Answers "plugin:app|name", "plugin:app|version" and "plugin:app|identifier" and returns true;
// leaves any other call untouched and returns false.
bool answer_app_plugin(const AppInfo& info, Invocation& call);

}  // namespace orlume::platform::detail
