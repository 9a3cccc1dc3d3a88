#pragma once
// The single-instance hand-over message: a second launch's working directory and arguments.
//
// Frame: 4-byte big-endian payload length, then the payload: the tag "orlume-launch-1", the
// working directory and each argument, every one of them followed by a NUL byte. Arguments are
// bytes as the system gave them; they never contain NUL.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "orlume/core/io_error.hpp"
#include "orlume/platform/services.hpp"

namespace orlume::platform::gtk {

inline constexpr std::size_t kLaunchHeaderSize = 4;
inline constexpr std::size_t kMaxLaunchPayload = 64 * 1024;
inline constexpr std::string_view kLaunchTag = "orlume-launch-1";

// The whole frame; fails (InvalidInput) when a text holds a NUL byte or the payload would pass the cap.
[[nodiscard]] IoResult<std::string> encode_launch(const LaunchRequest& request);
// The payload length a frame header announces; fails (InvalidData) above the cap.
[[nodiscard]] IoResult<std::size_t> launch_payload_size(std::string_view header);
// The request in a payload (without the header); fails (InvalidData) on anything else.
[[nodiscard]] IoResult<LaunchRequest> decode_launch(std::string_view payload);

}  // namespace orlume::platform::gtk
