/*
 * Turns operating system error numbers into IoError values, a kind with an optional text, and
 * renders them for people to read. from_error_code sends codes of the system and generic
 * categories through from_errno, so both routes share one table of kinds, while a code of another
 * category keeps just its message. with_context can then put what was being attempted in front of
 * the text, and describe puts the kind's name in front of that.
 */
#include "orlume/core/io_error.hpp"

#include <cerrno>
#include <cstring>

namespace orlume {
namespace {

// Some numbers share a kind, such as EACCES and EPERM, so the number can't be recovered from the
// result. InvalidData, WriteZero and UnexpectedEof have no number here and must be set by other
// means.
IoErrorKind kind_of_errno(int code) {
  switch (code) {
    case ENOENT:
      return IoErrorKind::NotFound;
    case EACCES:
    case EPERM:
      return IoErrorKind::PermissionDenied;
    case ECONNREFUSED:
      return IoErrorKind::ConnectionRefused;
    case ECONNRESET:
      return IoErrorKind::ConnectionReset;
    case ECONNABORTED:
      return IoErrorKind::ConnectionAborted;
    case ENOTCONN:
      return IoErrorKind::NotConnected;
    case EADDRINUSE:
      return IoErrorKind::AddrInUse;
    case EADDRNOTAVAIL:
      return IoErrorKind::AddrNotAvailable;
    case EEXIST:
      return IoErrorKind::AlreadyExists;
    case EAGAIN:
      return IoErrorKind::WouldBlock;
    case EINVAL:
      return IoErrorKind::InvalidInput;
    case ETIMEDOUT:
      return IoErrorKind::TimedOut;
    case EINTR:
      return IoErrorKind::Interrupted;
    case EPIPE:
      return IoErrorKind::BrokenPipe;
    case ENOSYS:
    case EOPNOTSUPP:
      return IoErrorKind::Unsupported;
    case ENOMEM:
      return IoErrorKind::OutOfMemory;
    case EFBIG:
      return IoErrorKind::FileTooLarge;
    default:
      return IoErrorKind::Other;
  }
}

}  // namespace

// The text is copied at once because strerror may reuse its buffer on a later call.
IoError IoError::from_errno(int code) {
  return IoError{kind_of_errno(code), std::string(std::strerror(code))};
}

IoError IoError::from_error_code(const std::error_code& code) {
  if (code.category() == std::system_category() || code.category() == std::generic_category()) {
    return from_errno(code.value());
  }
  // In another category the same number can mean something else, so it must not be looked up as an
  // errno value.
  return IoError{IoErrorKind::Other, code.message()};
}

// The kind is kept and just the text grows, outermost context first: "b" and then "a" around "x"
// give "a: b: x". An error without text contributes its kind's name instead.
IoError with_context(IoError error, std::string_view what) {
  const std::string cause = error.text.value_or(std::string(to_string(error.kind)));
  error.text = std::string(what) + ": " + cause;
  return error;
}

std::string_view to_string(IoErrorKind kind) {
  switch (kind) {
    case IoErrorKind::NotFound:
      return "NotFound";
    case IoErrorKind::PermissionDenied:
      return "PermissionDenied";
    case IoErrorKind::ConnectionRefused:
      return "ConnectionRefused";
    case IoErrorKind::ConnectionReset:
      return "ConnectionReset";
    case IoErrorKind::ConnectionAborted:
      return "ConnectionAborted";
    case IoErrorKind::NotConnected:
      return "NotConnected";
    case IoErrorKind::AddrInUse:
      return "AddrInUse";
    case IoErrorKind::AddrNotAvailable:
      return "AddrNotAvailable";
    case IoErrorKind::AlreadyExists:
      return "AlreadyExists";
    case IoErrorKind::WouldBlock:
      return "WouldBlock";
    case IoErrorKind::InvalidInput:
      return "InvalidInput";
    case IoErrorKind::InvalidData:
      return "InvalidData";
    case IoErrorKind::TimedOut:
      return "TimedOut";
    case IoErrorKind::WriteZero:
      return "WriteZero";
    case IoErrorKind::Interrupted:
      return "Interrupted";
    case IoErrorKind::UnexpectedEof:
      return "UnexpectedEof";
    case IoErrorKind::BrokenPipe:
      return "BrokenPipe";
    case IoErrorKind::Unsupported:
      return "Unsupported";
    case IoErrorKind::OutOfMemory:
      return "OutOfMemory";
    case IoErrorKind::FileTooLarge:
      return "FileTooLarge";
    case IoErrorKind::Other:
      return "Other";
  }
  // Reached just by a value outside the enumeration. With no default label above, a compiler can
  // warn when a new kind is not named.
  return "Other";
}

// NotFound with the text "open x" gives "NotFound: open x"; without a text the name stands alone.
std::string describe(const IoError& error) {
  std::string out(to_string(error.kind));
  if (error.text) out += ": " + *error.text;
  return out;
}

}  // namespace orlume
