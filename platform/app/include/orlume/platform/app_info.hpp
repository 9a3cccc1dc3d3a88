#pragma once
// What the framework's app plugin tells a page about the running program: "plugin:app|name",
// "plugin:app|version" and "plugin:app|identifier" answer these texts as JSON strings.

#include <string>

namespace orlume::platform {

struct AppInfo {
  std::string name;
  std::string version;     // the package version as text, e.g. "1.0.14"
  std::string identifier;  // reverse DNS
  bool operator==(const AppInfo&) const = default;
};

}  // namespace orlume::platform
