#pragma once
// The page keeps its window's appearance in step with its theme and toggles full screen.

#include <optional>
#include <string>

#include "orlume/core/result.hpp"
#include "orlume/platform/app.hpp"
#include "orlume/platform/color.hpp"

namespace orlume::native {

// "dark" in any letter case: dark; any other text: light; none: follow the system. The background
// is set only when the theme was set. Failure: the window error's text.
Result<void, std::string> desktop_set_theme(platform::Window window, std::optional<std::string> theme,
                                            platform::Color background);
Result<void, std::string> desktop_toggle_fullscreen(platform::Window window);

}  // namespace orlume::native
