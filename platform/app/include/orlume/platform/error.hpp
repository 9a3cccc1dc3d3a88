#pragma once
// The failure value of framework operations: a text meant for logs and for the page.

#include <string>
#include <string_view>

#include "orlume/core/result.hpp"

namespace orlume::platform {

struct Error {
  std::string text;
  bool operator==(const Error&) const = default;
};

template <typename T>
using PlatformResult = Result<T, Error>;

// The target of the framework's log events.
inline constexpr std::string_view kLogTarget = "orlume_platform";

// The answer when work must reach the main thread after the event loop has ended.
inline constexpr const char* kLoopGone = "the event loop is not running";

}  // namespace orlume::platform
