#pragma once
// The failure value of every I/O operation: a kind and an optional text.

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "orlume/core/result.hpp"

namespace orlume {

enum class IoErrorKind {
  NotFound,
  PermissionDenied,
  ConnectionRefused,
  ConnectionReset,
  ConnectionAborted,
  NotConnected,
  AddrInUse,
  AddrNotAvailable,
  AlreadyExists,
  WouldBlock,
  InvalidInput,
  InvalidData,
  TimedOut,
  WriteZero,
  Interrupted,
  UnexpectedEof,
  BrokenPipe,
  Unsupported,
  OutOfMemory,
  FileTooLarge,
  Other,
};

struct IoError {
  IoErrorKind kind = IoErrorKind::Other;
  std::optional<std::string> text;

  // The kind that an errno value stands for, with the system's own message as text.
  static IoError from_errno(int code);
  static IoError from_error_code(const std::error_code& code);

  bool operator==(const IoError&) const = default;
};

[[nodiscard]] inline IoError io_error(IoErrorKind kind, std::string text) {
  return IoError{kind, std::move(text)};
}
// The same failure with what was being done before its text: "cannot create /x: No such file or
// directory" (the kind's name stands in for a missing text).
[[nodiscard]] IoError with_context(IoError error, std::string_view what);

std::string_view to_string(IoErrorKind kind);
// "kind: text", or the kind alone.
std::string describe(const IoError& error);

template <typename T>
using IoResult = Result<T, IoError>;

}  // namespace orlume
