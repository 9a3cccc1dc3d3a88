#pragma once
// The file side of the log: appends lines to "c.log" and rotates it before it would grow past
// 1 MiB, keeping at most four older files. Not thread-safe: the owner serialises calls.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "orlume/core/io_error.hpp"

namespace orlume::diagnostics {

inline constexpr std::uint64_t kRotateBytes = 1024 * 1024;

class Sink {
 public:
  Sink(std::filesystem::path dir, std::string component);
  ~Sink();
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  // Opens "c.log" for appending (created 0600) and takes its length as the size.
  IoResult<void> open();
  // Appends the line and a newline, opening or rotating first as needed. A line that cannot be
  // written is lost; the next call tries again.
  void append(std::string_view line);

  // Bytes in the current file as counted by the sink.
  std::uint64_t size() const { return size_; }
  bool is_open() const { return fd_ >= 0; }

 private:
  void close();
  void rotate();

  std::filesystem::path dir_;
  std::string component_;
  std::uint64_t size_ = 0;
  int fd_ = -1;
  std::string buffer_;  // the line and its newline, written in one call
};

}  // namespace orlume::diagnostics
