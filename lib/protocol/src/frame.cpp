/*
 * Turns a body length into four big-endian bytes and back, checks lengths against a limit the
 * caller gives, and zeroes text buffers before emptying them.
 */
#include "orlume/protocol/frame.hpp"

#include <cstring>
#include <string>

namespace orlume::protocol {

FrameHeader encode_length(std::uint32_t length) {
  return {static_cast<unsigned char>(length >> 24), static_cast<unsigned char>(length >> 16),
          static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length)};
}

// Each byte is widened to 32 bits before its shift. {0, 0, 1, 2} gives 256 + 2 = 258.
std::uint32_t decode_length(const FrameHeader& header) {
  return (std::uint32_t{header[0]} << 24) | (std::uint32_t{header[1]} << 16) |
         (std::uint32_t{header[2]} << 8) | std::uint32_t{header[3]};
}

// The limit itself passes; zero does not, although check_body_length lets an empty body through.
IoResult<void> check_frame_length(std::uint32_t length, std::size_t limit) {
  if (length == 0 || length > limit)
    return fail(io_error(IoErrorKind::InvalidData, std::string(FRAME_SIZE_INVALID)));
  return {};
}

IoResult<void> check_body_length(std::size_t length, std::size_t limit) {
  if (length > limit) return fail(io_error(IoErrorKind::Other, std::string(MESSAGE_TOO_LARGE)));
  return {};
}

void wipe(std::string& buffer) noexcept {
  if (buffer.empty()) return;
  ::explicit_bzero(buffer.data(), buffer.size());
  // Must follow the zeroing, as it sets the size to 0 and there would be nothing left to
  // overwrite.
  buffer.clear();
}

}  // namespace orlume::protocol
