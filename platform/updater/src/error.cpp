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
  return "update";
}

std::string describe(const Error& error) {
  return std::string(to_string(error.kind)) + ": " + error.text;
}

}  // namespace orlume::platform::updater
