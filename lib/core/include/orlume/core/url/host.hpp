#pragma once
// A parsed host: what kind it is and its serialised text.

#include <string>

namespace orlume::url {

enum class HostKind {
  domain,  // an ASCII domain, lower-cased
  ipv4,    // dotted decimal, e.g. "127.0.0.1"
  ipv6,    // compressed and bracketed, e.g. "[::1]"
  opaque,  // the host of a non-special scheme, percent-encoded as written
  empty,   // "" (file URLs, "foo://")
};

struct Host {
  HostKind kind = HostKind::empty;
  std::string text;  // the serialised form

  bool operator==(const Host&) const = default;
};

}  // namespace orlume::url
