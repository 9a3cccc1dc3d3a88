/*
 * Fills a 32-byte buffer from the kernel's random source and encodes it as text.
 */
#include "orlume/analytics/anonymous_id.hpp"

#include <sodium.h>
#include <sys/random.h>

#include <array>
#include <cerrno>

namespace orlume::analytics {

std::optional<std::string> draw_anonymous_id() {
  std::array<unsigned char, 32> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    // An interrupted call is retried, and a short read continues where it stopped.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    filled += static_cast<std::size_t>(got);
  }
  constexpr int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), variant);
  // The encoded length includes a terminating zero: 44 bytes for 43 characters. Cutting there
  // keeps it out of the id.
  text.resize(text.find('\0'));
  return text;
}

}  // namespace orlume::analytics
