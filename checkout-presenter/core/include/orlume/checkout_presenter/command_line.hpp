#pragma once
// The presenter's command line: the absolute path of the folder that holds "checkout.html" and the
// game's process id. Checked before anything connects to the window server.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace orlume::checkout_presenter {

struct LaunchArguments {
  std::filesystem::path assets;
  pid_t game_pid = 0;
};

// The exit status of a refused command line; nothing is printed.
inline constexpr int kRefusedCommandLine = 2;

// `arguments` holds the program path first. None unless there are exactly two arguments after it,
// the first begins with "/", and the second is a signed 32-bit decimal integer ("+" or "-", then
// digits and nothing else) greater than 0.
[[nodiscard]] std::optional<LaunchArguments> read_command_line(std::span<const std::string_view> arguments);

}  // namespace orlume::checkout_presenter
