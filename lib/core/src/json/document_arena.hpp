#pragma once
// The storage of one parsed document's arrays, objects and number texts: bytes handed out front to
// back from a few large blocks and freed together, so a document costs a handful of allocations
// whatever its size.

#include <cstddef>
#include <string_view>

namespace orlume::json::detail {

class DocumentArena {
 public:
  // The first `first_block` bytes come with the arena's own allocation; later blocks double.
  static DocumentArena* create(std::size_t first_block);
  DocumentArena(const DocumentArena&) = delete;
  DocumentArena& operator=(const DocumentArena&) = delete;

  // Room for `count` objects of T, which must need no more than 8-byte alignment.
  template <typename T>
  T* allocate(std::size_t count) {
    static_assert(alignof(T) <= granule);
    return static_cast<T*>(allocate_bytes(count * sizeof(T)));
  }
  // The text copied into the arena.
  std::string_view copy(std::string_view text);

  // Frees every block; whatever lay in them must be gone.
  static void release(DocumentArena* arena) noexcept;

 private:
  static constexpr std::size_t granule = 8;
  struct Block {
    Block* previous;
  };

  DocumentArena() = default;
  ~DocumentArena() = default;
  void* allocate_bytes(std::size_t bytes) {
    bytes = (bytes + granule - 1) & ~(granule - 1);
    if (static_cast<std::size_t>(end_ - next_) < bytes) add_block(bytes);
    void* place = next_;
    next_ += bytes;
    return place;
  }
  void add_block(std::size_t at_least);

  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  Block* blocks_ = nullptr;  // the blocks after the first, newest first
  std::size_t next_block_size_ = 0;
};

}  // namespace orlume::json::detail
