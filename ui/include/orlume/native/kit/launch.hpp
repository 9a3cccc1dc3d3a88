#pragma once
// The argument the login item starts the program with: start-up keeps window "main" hidden for it
// and analytics counts the launch as an autostart.

#include <string_view>

namespace orlume::native {

inline constexpr std::string_view kBackgroundArgument = "--background";

}  // namespace orlume::native
