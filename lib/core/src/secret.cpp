/*
 * Holds secret text in a heap buffer that is zeroed before it is freed, and wipes ordinary buffers
 * that held such text. A Secret has one owner: moving it empties the source, and destruction and
 * assignment both go through release(). An empty secret has no buffer, just a null pointer and
 * size zero.
 */
#include "orlume/core/secret.hpp"

#include <sodium.h>

#include <atomic>
#include <cstring>
#include <utility>

namespace orlume {
namespace {

std::atomic<secret_testing::ReleaseObserver> release_observer{nullptr};

}  // namespace

Secret::Secret(std::string_view text) {
  if (text.empty()) return;
  data_ = new char[text.size()];
  size_ = text.size();
  std::memcpy(data_, text.data(), text.size());
}

// Copies the text first and then wipes the source, which ends empty.
Secret Secret::take(std::string& text) {
  Secret secret(std::string_view{text});
  wipe(text);
  return secret;
}

Secret::Secret(Secret&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

Secret& Secret::operator=(Secret&& other) noexcept {
  if (this != &other) {
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

Secret::~Secret() {
  release();
}

void Secret::release() noexcept {
  if (data_ == nullptr) return;
  sodium_memzero(data_, size_);
  // Called after zeroing and before the delete, so an observer can still read the buffer and see
  // it cleared.
  if (auto observer = release_observer.load()) observer(data_, size_);
  delete[] data_;
  data_ = nullptr;
  size_ = 0;
}

bool operator==(const Secret& a, const Secret& b) noexcept {
  // sodium_memcmp reads the same length from both sides, so the sizes must match first; its time
  // does not depend on the contents.
  if (a.size_ != b.size_) return false;
  return a.size_ == 0 || sodium_memcmp(a.data_, b.data_, a.size_) == 0;
}

void wipe(std::string& buffer) noexcept {
  // The whole capacity: an earlier, longer content may linger past the current size.
  sodium_memzero(buffer.data(), buffer.capacity());
  buffer.clear();
}

void wipe(char* data, std::size_t size) noexcept {
  if (data != nullptr) sodium_memzero(data, size);
}

void wipe(std::vector<std::string>& texts) noexcept {
  for (std::string& text : texts) wipe(text);
  texts.clear();
}

void wipe(std::vector<char>& buffer) noexcept {
  sodium_memzero(buffer.data(), buffer.capacity());
  buffer.clear();
}

void wipe(std::vector<unsigned char>& buffer) noexcept {
  sodium_memzero(buffer.data(), buffer.capacity());
  buffer.clear();
}

namespace secret_testing {
void set_release_observer(ReleaseObserver observer) noexcept {
  release_observer.store(observer);
}
}  // namespace secret_testing

}  // namespace orlume
