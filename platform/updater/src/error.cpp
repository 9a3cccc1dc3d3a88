/*
 * Turns updater failures into text and wraps I/O failures as updater errors.
 */
#include "orlume/platform/updater/error.hpp"

namespace orlume::platform::updater {

std::string_view to_string(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::Settings:
      return "updater settings";
    case ErrorKind::Network:
      return "network";
    case ErrorKind::TooLarge:
      return "too large";
    case ErrorKind::Manifest:
      return "update manifest";
    case ErrorKind::Signature:
      return "signature";
    case ErrorKind::Install:
      return "install";
  }
  // Reached only by a value outside the enumerators; without a default case, compilers can warn
  // about a newly added kind.
  return "update";
}

std::string describe(const Error& error) {
  return std::string(to_string(error.kind)) + ": " + error.text;
}

Error error(ErrorKind kind, IoError io) {
  // Built before io is moved away; a failure without text is named by its kind.
  std::string text = io.text.value_or(std::string(orlume::to_string(io.kind)));
  return Error{kind, std::move(text), std::move(io)};
}

}  // namespace orlume::platform::updater
