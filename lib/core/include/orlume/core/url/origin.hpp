#pragma once
// The origin of a URL: a (scheme, host, port) tuple, or opaque.

#include <cstdint>
#include <optional>
#include <string>

#include "orlume/core/url/host.hpp"

namespace orlume::url {

class Origin {
 public:
  static Origin opaque() { return Origin(); }
  static Origin tuple(std::string scheme, Host host, std::optional<std::uint16_t> port);

  bool is_opaque() const { return !tuple_.has_value(); }
  // "scheme://host[:port]", or "null" when opaque.
  std::string serialize() const;
  // Two tuple origins with equal scheme, host and port. An opaque origin is the same as no other.
  bool same_origin(const Origin& other) const;

  const std::string& scheme() const;
  const Host& host() const;
  std::optional<std::uint16_t> port() const;

 private:
  struct Tuple {
    std::string scheme;
    Host host;
    std::optional<std::uint16_t> port;  // null when it is the scheme's default
  };

  Origin() = default;
  explicit Origin(Tuple tuple) : tuple_(std::move(tuple)) {}

  std::optional<Tuple> tuple_;
};

}  // namespace orlume::url
