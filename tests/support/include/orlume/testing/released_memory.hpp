#pragma once
// Sees every heap block the program releases through operator delete while a watch is on, and
// counts those that still hold a given text: a copy of a secret that was freed without being wiped.
// Linking orlume_released_memory replaces the program's operator new and delete (malloc underneath),
// so only the test programs that watch link it.
//
//   testing::ReleasedMemory watch("a-password-to-look-for");
//   ... make copies, use them, drop them ...
//   EXPECT_EQ(watch.unwiped(), 0u);

#include <cstddef>
#include <string_view>

namespace orlume::testing {

class ReleasedMemory {
 public:
  // Watches for `text` (kept by reference: it must outlive the watch, and live on the stack or in
  // static storage, never in a block that is released while watching). One watch at a time.
  explicit ReleasedMemory(std::string_view text) noexcept;
  ReleasedMemory(const ReleasedMemory&) = delete;
  ReleasedMemory& operator=(const ReleasedMemory&) = delete;
  ~ReleasedMemory();

  // Blocks released since the watch began that still held the text.
  [[nodiscard]] std::size_t unwiped() const noexcept;
  // Blocks released since the watch began, to show the watch saw the work at all.
  [[nodiscard]] std::size_t released() const noexcept;
};

}  // namespace orlume::testing
