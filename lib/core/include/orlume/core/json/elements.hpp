#pragma once
// The items of an array or the members of an object: a contiguous sequence with the vector's
// interface. Built by hand it owns a heap buffer. Read from text it lies in its document's arena
// (one buffer for the whole document, released with the document's outermost value), so a parsed
// document costs no allocation per array or object.
//
// Rules that keep document storage from outliving its document:
//  - the outermost value of a parsed document holds the arena; moving it hands the arena on;
//  - copying any sequence copies its items into heap buffers of their own;
//  - moving a sequence that lies in a document (other than the outermost) copies it out likewise,
//    and so does any change of its length; its items may be assigned in place.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

namespace orlume::json {
class Value;
namespace detail {
class DocumentArena;
class DocumentBuilder;
void release(DocumentArena* arena) noexcept;
}  // namespace detail

template <typename T>
class Elements {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;

  Elements() noexcept = default;
  Elements(std::initializer_list<T> items) { append_copies(items.begin(), items.size()); }
  Elements(const Elements& other) { append_copies(other.data_, other.size_); }
  Elements(Elements&& other) noexcept { take(other); }
  Elements& operator=(const Elements& other) {
    if (this != &other) *this = Elements(other);
    return *this;
  }
  // `other` may lie inside this sequence: it is taken out before this one is emptied.
  Elements& operator=(Elements&& other) noexcept {
    if (this == &other) return *this;
    Elements taken(std::move(other));
    release_all();
    steal(taken);
    return *this;
  }
  ~Elements() { release_all(); }

  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  T* data() noexcept { return data_; }
  const T* data() const noexcept { return data_; }
  T* begin() noexcept { return data_; }
  T* end() noexcept { return data_ + size_; }
  const T* begin() const noexcept { return data_; }
  const T* end() const noexcept { return data_ + size_; }
  const T* cbegin() const noexcept { return data_; }
  const T* cend() const noexcept { return data_ + size_; }
  T& operator[](std::size_t i) noexcept { return data_[i]; }
  const T& operator[](std::size_t i) const noexcept { return data_[i]; }
  T& at(std::size_t i) { return data_[checked(i)]; }
  const T& at(std::size_t i) const { return data_[checked(i)]; }
  T& front() noexcept { return data_[0]; }
  const T& front() const noexcept { return data_[0]; }
  T& back() noexcept { return data_[size_ - 1]; }
  const T& back() const noexcept { return data_[size_ - 1]; }
  std::size_t capacity() const noexcept { return capacity_; }

  void reserve(std::size_t wanted) {
    if (wanted > capacity_ || in_document()) move_to_buffer(std::max({wanted, size_, std::size_t{1}}));
  }
  template <typename... A>
  T& emplace_back(A&&... args) {
    if (size_ >= capacity_) {  // full, or still in a document
      // The new item is made before the old ones move: it may be made from one of them.
      const std::size_t wanted = std::max<std::size_t>(4, size_ * 2);
      T* fresh = allocate(wanted);
      try {
        new (fresh + size_) T(std::forward<A>(args)...);
      } catch (...) {
        deallocate(fresh);
        throw;
      }
      adopt_buffer(fresh, wanted);
    } else {
      new (data_ + size_) T(std::forward<A>(args)...);
    }
    return data_[size_++];
  }
  void push_back(const T& item) { emplace_back(item); }
  void push_back(T&& item) { emplace_back(std::move(item)); }
  void pop_back() noexcept {
    --size_;
    std::destroy_at(data_ + size_);
  }
  void clear() noexcept {
    std::destroy_n(data_, std::exchange(size_, 0));
    if (in_document()) data_ = nullptr;
  }
  T* erase(const T* first, const T* last) {
    const std::size_t from = static_cast<std::size_t>(first - data_);
    const std::size_t count = static_cast<std::size_t>(last - first);
    if (in_document()) move_to_buffer(size_);
    std::move(data_ + from + count, data_ + size_, data_ + from);
    std::destroy_n(data_ + size_ - count, count);
    size_ -= count;
    return data_ + from;
  }
  T* erase(const T* position) { return erase(position, position + 1); }
  T* insert(const T* position, T item) {
    const std::size_t at = static_cast<std::size_t>(position - data_);
    emplace_back(std::move(item));
    std::rotate(data_ + at, data_ + size_ - 1, data_ + size_);
    return data_ + at;
  }

  friend bool operator==(const Elements& a, const Elements& b) { return std::ranges::equal(a, b); }

 private:
  friend class Value;
  friend class detail::DocumentBuilder;

  // Items the builder has placed in the document's arena.
  Elements(T* items, std::size_t count) noexcept : data_(items), size_(count) {}

  // Set on the outermost value of a document; released after the items.
  void hold(detail::DocumentArena* arena) noexcept { arena_ = arena; }

  bool in_document() const noexcept { return data_ != nullptr && capacity_ == 0; }

  std::size_t checked(std::size_t i) const {
    if (i >= size_) throw std::out_of_range("json elements index");
    return i;
  }

  static T* allocate(std::size_t count) {
    return static_cast<T*>(::operator new (count * sizeof(T), std::align_val_t{alignof(T)}));
  }
  static void deallocate(T* items) noexcept { ::operator delete (items, std::align_val_t{alignof(T)}); }

  // Moves the items into `fresh` (whose item at size_ may already be made), then lets go of the
  // old place. Items moved out of a document copy themselves out of it, so the arena can go.
  void adopt_buffer(T* fresh, std::size_t capacity) noexcept {
    for (std::size_t i = 0; i < size_; ++i) {
      new (fresh + i) T(std::move(data_[i]));
      std::destroy_at(data_ + i);
    }
    if (capacity_ != 0) deallocate(data_);
    if (arena_ != nullptr) detail::release(std::exchange(arena_, nullptr));
    data_ = fresh;
    capacity_ = capacity;
  }

  void move_to_buffer(std::size_t capacity) { adopt_buffer(allocate(capacity), capacity); }

  void append_copies(const T* items, std::size_t count) {
    if (count == 0) return;
    data_ = allocate(count);
    capacity_ = count;
    try {
      for (; size_ < count; ++size_) new (data_ + size_) T(items[size_]);
    } catch (...) {
      release_all();
      throw;
    }
  }

  void steal(Elements& other) noexcept {
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    arena_ = std::exchange(other.arena_, nullptr);
  }

  void take(Elements& other) noexcept {
    steal(other);
    leave_document();
  }

  // Items that lie in a document held elsewhere are copied out, leaving the document's
  // sequence empty; the outermost sequence keeps its arena.
  void leave_document() noexcept {
    if (!in_document() || arena_ != nullptr) return;
    if (size_ == 0) {
      data_ = nullptr;
      return;
    }
    move_to_buffer(size_);
  }

  void release_all() noexcept {
    std::destroy_n(data_, size_);
    if (capacity_ != 0) deallocate(data_);
    if (arena_ != nullptr) detail::release(arena_);
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
    arena_ = nullptr;
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;  // 0 while the items lie in a document's arena
  detail::DocumentArena* arena_ = nullptr;
};

// std::erase_if for a sequence: removes the items `pred` holds true for; returns how many.
template <typename T, typename Pred>
std::size_t erase_if(Elements<T>& items, Pred pred) {
  items.reserve(items.size());  // out of a document first, so the items below move cheaply
  T* kept = std::remove_if(items.begin(), items.end(), pred);
  const std::size_t removed = static_cast<std::size_t>(items.end() - kept);
  items.erase(kept, items.end());
  return removed;
}

}  // namespace orlume::json
