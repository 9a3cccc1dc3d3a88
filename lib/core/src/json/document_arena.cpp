/*
 * Obtains and frees the raw memory that the arena's inline allocation cuts up. The arena and its
 * first block share one allocation, add_block chains further blocks when the current one runs out,
 * and release walks that chain before freeing the arena itself.
 */
#include "document_arena.hpp"

#include <algorithm>
#include <cstring>
#include <new>

#include "orlume/core/json/elements.hpp"

namespace orlume::json::detail {

DocumentArena* DocumentArena::create(std::size_t first_block) {
  static_assert(sizeof(DocumentArena) % granule == 0, "the first block follows the arena aligned");
  // Rounds up to a multiple of 8, so 13 becomes 16.
  first_block = (first_block + granule - 1) & ~(granule - 1);
  void* memory = ::operator new(sizeof(DocumentArena) + first_block);
  auto* arena = new (memory) DocumentArena();
  arena->next_ = reinterpret_cast<std::byte*>(arena + 1);
  arena->end_ = arena->next_ + first_block;
  arena->next_block_size_ = std::max<std::size_t>(4096, first_block * 2);
  return arena;
}

// The unused tail of the current block is abandoned. A request above the planned size gets a block
// of its own size.
void DocumentArena::add_block(std::size_t at_least) {
  const std::size_t size = std::max(next_block_size_, at_least);
  void* memory = ::operator new(sizeof(Block) + size);
  blocks_ = new (memory) Block{blocks_};
  next_ = reinterpret_cast<std::byte*>(blocks_ + 1);
  end_ = next_ + size;
  next_block_size_ = size * 2;
}

std::string_view DocumentArena::copy(std::string_view text) {
  char* place = static_cast<char*>(allocate_bytes(text.size()));
  std::memcpy(place, text.data(), text.size());
  return {place, text.size()};
}

void DocumentArena::release(DocumentArena* arena) noexcept {
  for (Block* block = arena->blocks_; block != nullptr;) {
    // The link lies inside the block, so it is read before the block is freed.
    Block* previous = block->previous;
    ::operator delete(block);
    block = previous;
  }
  arena->~DocumentArena();
  ::operator delete(arena);
}

void release(DocumentArena* arena) noexcept {
  DocumentArena::release(arena);
}

}  // namespace orlume::json::detail
