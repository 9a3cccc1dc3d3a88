// The replaced operator new and delete behind testing::ReleasedMemory. Every form is replaced, so
// that a block from one form is never released by the sanitizer runtime's other form.

#include "orlume/testing/released_memory.hpp"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace orlume::testing {
namespace {

// Null while nothing is watched. It points at the caller's own text, not a copy, so that text must
// stay in place while the watch lasts.
std::atomic<const char*> watched_text{nullptr};
std::atomic<std::size_t> watched_size{0};
// Counts released blocks that still held the text, however often it occurred in one block.
std::atomic<std::size_t> unwiped_count{0};
std::atomic<std::size_t> released_count{0};

void* allocate(std::size_t size) {
  // malloc may return null for a size of 0, while operator new has to return a real pointer, so 1
  // byte is asked for.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void release(void* block) noexcept {
  if (block == nullptr) return;
  // The acquire pairs with the release store in the constructor, so a thread that sees the text
  // also sees its size.
  if (const char* text = watched_text.load(std::memory_order_acquire)) {
    const std::size_t size = watched_size.load(std::memory_order_relaxed);
    released_count.fetch_add(1, std::memory_order_relaxed);
    // The usable size can exceed the size asked for, so leftovers behind the requested bytes are
    // found too. The search has to come before the free.
    if (memmem(block, malloc_usable_size(block), text, size) != nullptr)
      unwiped_count.fetch_add(1, std::memory_order_relaxed);
  }
  std::free(block);
}

}  // namespace

ReleasedMemory::ReleasedMemory(std::string_view text) noexcept {
  // The counters and size are set before the text, whose store starts the watch. They are shared
  // by the whole process, so two watches at once would disturb each other.
  unwiped_count.store(0);
  released_count.store(0);
  watched_size.store(text.size());
  watched_text.store(text.empty() ? nullptr : text.data(), std::memory_order_release);
}

ReleasedMemory::~ReleasedMemory() {
  watched_text.store(nullptr, std::memory_order_release);
}

std::size_t ReleasedMemory::unwiped() const noexcept {
  return unwiped_count.load();
}

std::size_t ReleasedMemory::released() const noexcept {
  return released_count.load();
}

}  // namespace orlume::testing

void* operator new(std::size_t size) {
  return orlume::testing::allocate(size);
}
void* operator new[](std::size_t size) {
  return orlume::testing::allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // This form reports failure by returning null, so it cannot go through allocate, which throws.
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* block) noexcept {
  orlume::testing::release(block);
}
void operator delete[](void* block) noexcept {
  orlume::testing::release(block);
}
// The size is not needed, because release asks malloc for the block's usable size.
void operator delete(void* block, std::size_t) noexcept {
  orlume::testing::release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  orlume::testing::release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  orlume::testing::release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  orlume::testing::release(block);
}
