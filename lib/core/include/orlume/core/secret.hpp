#pragma once
// Passwords, captcha tokens and invitation tokens. A Secret owns its text, wipes it when released
// (destruction, reassignment, move-from) and never prints it.

#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orlume {

class Secret {
 public:
  Secret() noexcept = default;
  // Copies the text; the caller wipes its own copy (see wipe()).
  explicit Secret(std::string_view text);
  // Takes the text out of a string and wipes the string.
  [[nodiscard]] static Secret take(std::string& text);

  Secret(Secret&& other) noexcept;
  Secret& operator=(Secret&& other) noexcept;
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;
  ~Secret();

  // An explicit second copy, wiped on its own release.
  [[nodiscard]] Secret clone() const { return Secret(view()); }

  // The text, for the moment it is used (written into a request). Never log it.
  [[nodiscard]] std::string_view view() const noexcept { return {data_, size_}; }
  [[nodiscard]] bool empty() const noexcept { return size_ == 0; }
  [[nodiscard]] std::size_t size() const noexcept { return size_; }

  // What a Secret shows wherever someone tries to print it.
  [[nodiscard]] static constexpr std::string_view redacted() noexcept { return "<redacted>"; }

  // Constant-time comparison of the texts.
  friend bool operator==(const Secret& a, const Secret& b) noexcept;

 private:
  void release() noexcept;

  char* data_ = nullptr;
  std::size_t size_ = 0;
};

// Wipes a buffer that held a secret (a request after sending) and leaves it empty.
void wipe(std::string& buffer) noexcept;
void wipe(char* data, std::size_t size) noexcept;
// Each text, then the list.
void wipe(std::vector<std::string>& texts) noexcept;
void wipe(std::vector<char>& buffer) noexcept;
void wipe(std::vector<unsigned char>& buffer) noexcept;

// Wipes a buffer (anything wipe() takes) when the scope ends, whichever way it ends: for text that
// may hold a secret without being one, such as a frame or a page's arguments.
template <typename Buffer>
class WipeOnExit {
 public:
  explicit WipeOnExit(Buffer& buffer) noexcept : buffer_(buffer) {}
  WipeOnExit(const WipeOnExit&) = delete;
  WipeOnExit& operator=(const WipeOnExit&) = delete;
  ~WipeOnExit() { wipe(buffer_); }

 private:
  Buffer& buffer_;
};

namespace secret_testing {
// Sees each released buffer after it was wiped and before it is freed, so tests can check that
// only zeros are left. Null turns it off.
using ReleaseObserver = void (*)(const char* data, std::size_t size);
void set_release_observer(ReleaseObserver observer) noexcept;
}  // namespace secret_testing

}  // namespace orlume

// Formatting a Secret yields "<redacted>", never its text.
template <>
struct fmt::formatter<orlume::Secret> : fmt::formatter<std::string_view> {
  template <typename Context>
  auto format(const orlume::Secret&, Context& context) const {
    return fmt::formatter<std::string_view>::format(orlume::Secret::redacted(), context);
  }
};
