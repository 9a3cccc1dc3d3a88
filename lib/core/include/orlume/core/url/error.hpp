#pragma once
// Why an input is not a URL. Each kind is one of the URL Standard's failing validation errors.

#include <string_view>

namespace orlume::url {

enum class UrlErrorKind {
  missing_scheme_non_relative_url,
  host_missing,
  host_invalid_code_point,
  domain_invalid_code_point,
  domain_to_ascii,
  idn_unsupported,
  port_out_of_range,
  port_invalid,
  ipv4_too_many_parts,
  ipv4_non_numeric_part,
  ipv4_out_of_range_part,
  ipv6_unclosed,
  ipv6_invalid,
};

struct UrlError {
  UrlErrorKind kind;

  bool operator==(const UrlError&) const = default;
};

// A short English sentence naming the failure.
std::string_view describe(UrlError error);

}  // namespace orlume::url
