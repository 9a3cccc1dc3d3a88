/*
 * Applies theme, background and fullscreen changes to a window and passes its errors on as text.
 */
#include "orlume/native/shell/window_commands.hpp"

#include <algorithm>
#include <cctype>

namespace orlume::native {

namespace {
// Letter case is ignored, so "Dark" counts as dark. Other text, the empty string included, means
// light, while no text gives no theme.
std::optional<platform::Theme> theme_from(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const bool dark = std::ranges::equal(*text, std::string_view("dark"), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
  return dark ? platform::Theme::dark : platform::Theme::light;
}
}  // namespace

Result<void, std::string> desktop_set_theme(platform::Window window, std::optional<std::string> theme,
                                            platform::Color background) {
  if (auto set = window.set_theme(theme_from(theme)); !set) return fail(std::move(set.error().text));
  // If this fails, the theme set just before stays in place.
  if (auto set = window.set_background(background); !set) return fail(std::move(set.error().text));
  return {};
}

Result<void, std::string> desktop_toggle_fullscreen(platform::Window window) {
  // The toggle starts from the window's current state, so no separate flag has to be kept in step.
  auto state = window.state();
  if (!state) return fail(std::move(state.error().text));
  if (auto set = window.set_fullscreen(!state->fullscreen); !set) return fail(std::move(set.error().text));
  return {};
}

}  // namespace orlume::native
