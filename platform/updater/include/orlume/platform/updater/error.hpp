#pragma once
// The failure value of the update facility: what went wrong, in words fit for a log line, and the
// I/O failure beneath it when there is one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orlume/core/io_error.hpp"
#include "orlume/core/result.hpp"

namespace orlume::platform::updater {

enum class ErrorKind : std::uint8_t {
  Settings,   // the updater cannot be built: no key, no endpoint, a bad version
  Network,    // connection, transfer or HTTP status
  TooLarge,   // a response beyond its size cap
  Manifest,   // the manifest cannot be read or has no entry for this platform
  Signature,  // the key, the signature, or what the signature states
  Install,    // unpacking or replacing the install tree
};

struct Error {
  ErrorKind kind = ErrorKind::Network;
  std::string text;
  // What the system or the server answered, for Network, TooLarge and most Install errors.
  std::optional<IoError> io{};

  bool operator==(const Error&) const = default;
};

std::string_view to_string(ErrorKind kind);
// The display text: "<kind>: <text>".
std::string describe(const Error& error);

template <typename T>
using UpdaterResult = Result<T, Error>;

[[nodiscard]] inline Error error(ErrorKind kind, std::string text) {
  return Error{kind, std::move(text)};
}

// An error caused by an I/O failure, in the failure's words.
[[nodiscard]] Error error(ErrorKind kind, IoError io);

}  // namespace orlume::platform::updater
