/*
 * Converts a launch request to and from the bytes one instance sends another. A frame is a length
 * header followed by a payload of NUL-terminated strings: the tag, the working directory, then the
 * arguments in order. The receiver passes the header to launch_payload_size to learn how much to
 * read, then gives the payload without its header to decode_launch.
 */
#include "orlume/platform/gtk/launch_message.hpp"

#include "orlume/core/secret.hpp"

namespace orlume::platform::gtk {

namespace {

std::unexpected<IoError> refused(std::string text) {
  return fail(io_error(IoErrorKind::InvalidInput, std::move(text)));
}
std::unexpected<IoError> invalid(std::string text) {
  return fail(io_error(IoErrorKind::InvalidData, std::move(text)));
}

}  // namespace

// The arguments may hold a secret (an invitation link): the payload is made in one buffer that
// never grows, and wiped once framed.
IoResult<std::string> encode_launch(const LaunchRequest& request) {
  // Each string costs its length plus one NUL. Growing the buffer instead would leave unwiped
  // copies of the arguments in freed memory.
  std::size_t size_needed = kLaunchTag.size() + 1 + request.cwd.size() + 1;
  for (const auto& arg : request.args) size_needed += arg.size() + 1;
  std::string payload;
  payload.reserve(size_needed);
  payload.append(kLaunchTag);
  payload.push_back('\0');
  auto add = [&](std::string_view text) -> bool {
    // A NUL inside a string would split it in two on decoding.
    if (text.find('\0') != std::string_view::npos) return false;
    payload.append(text);
    payload.push_back('\0');
    return true;
  };
  auto refuse = [&](std::string text) {
    wipe(payload);
    return refused(std::move(text));
  };
  if (!add(request.cwd)) return refuse("the working directory holds a NUL byte");
  for (const auto& arg : request.args) {
    if (!add(arg)) return refuse("an argument holds a NUL byte");
  }
  if (payload.size() > kMaxLaunchPayload) return refuse("the launch message is too large");
  const auto size = static_cast<std::uint32_t>(payload.size());
  std::string frame;
  frame.reserve(kLaunchHeaderSize + payload.size());
  // The length goes out as four bytes, highest first: 300 becomes 00 00 01 2C.
  for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<char>((size >> shift) & 0xff));
  frame.append(payload);
  wipe(payload);
  return frame;
}

IoResult<std::size_t> launch_payload_size(std::string_view header) {
  if (header.size() != kLaunchHeaderSize) return invalid("the frame header is incomplete");
  std::size_t size = 0;
  // Reading through unsigned char keeps bytes of 0x80 and above from being sign-extended into the
  // sum.
  for (unsigned char byte : header) size = (size << 8) | byte;
  if (size > kMaxLaunchPayload) return invalid("the launch message is too large");
  return size;
}

IoResult<LaunchRequest> decode_launch(std::string_view payload) {
  if (payload.size() > kMaxLaunchPayload) return invalid("the launch message is too large");
  // The final NUL guarantees that each find below succeeds. It also lets empty arguments survive:
  // two NULs in a row yield an empty string.
  if (payload.empty() || payload.back() != '\0') return invalid("the launch message is not terminated");
  std::vector<std::string_view> parts;
  for (std::size_t start = 0; start < payload.size();) {
    auto end = payload.find('\0', start);
    parts.push_back(payload.substr(start, end - start));
    start = end + 1;
  }
  if (parts.empty() || parts.front() != kLaunchTag) return invalid("not a launch message");
  if (parts.size() < 2) return invalid("the launch message lacks the working directory");
  LaunchRequest request;
  request.cwd = std::string(parts[1]);
  request.args.reserve(parts.size() - 2);
  for (std::size_t i = 2; i < parts.size(); ++i) request.args.emplace_back(parts[i]);
  return request;
}

}  // namespace orlume::platform::gtk
