/*
 * Maps each kind of URL error to a fixed English message. The texts are string literals, so the
 * returned view stays valid for the whole run and nothing has to be freed.
 */
#include "orlume/core/url/error.hpp"

namespace orlume::url {

std::string_view describe(UrlError error) {
  switch (error.kind) {
    case UrlErrorKind::missing_scheme_non_relative_url:
      return "relative URL without a base";
    case UrlErrorKind::host_missing:
      return "missing host";
    case UrlErrorKind::host_invalid_code_point:
      return "forbidden code point in host";
    case UrlErrorKind::domain_invalid_code_point:
      return "forbidden code point in domain";
    case UrlErrorKind::domain_to_ascii:
      return "invalid domain";
    case UrlErrorKind::idn_unsupported:
      return "international domain names are not supported";
    case UrlErrorKind::port_out_of_range:
      return "port out of range";
    case UrlErrorKind::port_invalid:
      return "invalid port";
    case UrlErrorKind::ipv4_too_many_parts:
      return "IPv4 address with more than four parts";
    case UrlErrorKind::ipv4_non_numeric_part:
      return "IPv4 address with a non-numeric part";
    case UrlErrorKind::ipv4_out_of_range_part:
      return "IPv4 address part out of range";
    case UrlErrorKind::ipv6_unclosed:
      return "IPv6 address without closing bracket";
    case UrlErrorKind::ipv6_invalid:
      return "invalid IPv6 address";
  }
  // Reached when `kind` holds a value that matches no case. With no default in the switch,
  // compilers can warn when a new enumerator lacks a message.
  return "invalid URL";
}

}  // namespace orlume::url
