#pragma once
// The parts of a parsed URL as the parser leaves them. Held by url::Url; read it through Url.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlume/core/url/host.hpp"

namespace orlume::url::detail {

struct Record {
  std::string scheme;
  std::string username;
  std::string password;
  std::optional<Host> host;
  std::optional<std::uint16_t> port;       // null when absent or the scheme's default
  std::optional<std::string> opaque_path;  // set for "mailto:x@y"-like URLs; segments unused then
  std::vector<std::string> segments;
  std::optional<std::string> query;
  std::optional<std::string> fragment;

  bool has_opaque_path() const { return opaque_path.has_value(); }
};

}  // namespace orlume::url::detail
