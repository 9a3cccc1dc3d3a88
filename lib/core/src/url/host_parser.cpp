/*
 * Turns the host part of a URL into a typed, normalized Host. Brackets mean IPv6 whatever the
 * scheme; otherwise an opaque host is escaped but not decoded, while other hosts are
 * percent-decoded, lower-cased and checked, then taken as IPv4 or a domain.
 */
#include "host_parser.hpp"

#include "ipv4.hpp"
#include "ipv6.hpp"
#include "orlume/core/percent_encoding.hpp"

namespace orlume::url::detail {
namespace {

bool is_forbidden_host_code_point(char c) {
  // NUL is tested apart because a view made from a literal ends at the first NUL.
  return c == '\0' || std::string_view(" #/:<>?@[\\]^|\t\n\r").find(c) != std::string_view::npos;
}

bool is_forbidden_domain_code_point(char c) {
  const auto b = static_cast<unsigned char>(c);
  return is_forbidden_host_code_point(c) || b <= 0x1F || c == '%' || b == 0x7F;
}

Result<Host, UrlError> parse_opaque_host(std::string_view input) {
  for (char c : input) {
    if (is_forbidden_host_code_point(c)) return fail(UrlError{UrlErrorKind::host_invalid_code_point});
  }
  Host host{HostKind::opaque, {}};
  percent::encode_append(host.text, input, percent::c0_control_set);
  if (host.text.empty()) host.kind = HostKind::empty;
  return host;
}

bool has_ace_label(std::string_view domain) {
  for (std::size_t start = 0; start <= domain.size();) {
    // The domain is lower-case by now, so "XN--" is caught as well. Each label is tested, not just
    // the first.
    if (domain.substr(start).starts_with("xn--")) return true;
    const auto dot = domain.find('.', start);
    if (dot == domain.npos) break;
    start = dot + 1;
  }
  return false;
}

// Domain to ASCII for ASCII input: lower-case it. Non-ASCII names and "xn--" labels would need the
// IDNA tables, which we do not carry; they are refused rather than guessed at.
Result<std::string, UrlError> domain_to_ascii(std::string domain) {
  for (char& c : domain) {
    if (static_cast<unsigned char>(c) >= 0x80) return fail(UrlError{UrlErrorKind::idn_unsupported});
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (has_ace_label(domain)) return fail(UrlError{UrlErrorKind::idn_unsupported});
  if (domain.empty()) return fail(UrlError{UrlErrorKind::domain_to_ascii});
  for (char c : domain) {
    // Runs on decoded text, so "%2F" in the input is refused here as a slash.
    if (is_forbidden_domain_code_point(c)) return fail(UrlError{UrlErrorKind::domain_invalid_code_point});
  }
  return domain;
}

}  // namespace

Result<Host, UrlError> parse_host(std::string_view input, bool is_opaque) {
  if (input.starts_with('[')) {
    if (!input.ends_with(']') || input.size() < 2) return fail(UrlError{UrlErrorKind::ipv6_unclosed});
    // Drops the brackets: "[::1]" has size 5, and substr(1, 3) is "::1".
    const auto address = ORLUME_TRY(parse_ipv6(input.substr(1, input.size() - 2)));
    return Host{HostKind::ipv6, serialize_ipv6(address)};
  }
  if (is_opaque) return parse_opaque_host(input);
  auto domain = ORLUME_TRY(domain_to_ascii(percent::decode(input)));
  // From here a failed parse_ipv4 fails the whole host; there is no falling back to a domain.
  if (ends_in_number(domain)) {
    const auto address = ORLUME_TRY(parse_ipv4(domain));
    return Host{HostKind::ipv4, serialize_ipv4(address)};
  }
  return Host{HostKind::domain, std::move(domain)};
}

}  // namespace orlume::url::detail
