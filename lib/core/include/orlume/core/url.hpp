#pragma once
// URLs parsed and serialised as the WHATWG URL Standard says, so that what we compare is what a
// browser would load. International domain names are refused (UrlErrorKind::idn_unsupported).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/core/result.hpp"
#include "orlume/core/url/error.hpp"
#include "orlume/core/url/form_urlencoded.hpp"
#include "orlume/core/url/host.hpp"
#include "orlume/core/url/origin.hpp"
#include "orlume/core/url/record.hpp"

namespace orlume::url {

class Url {
 public:
  // Parses input, relative to base when one is given. Input is UTF-8; invalid sequences are read
  // as U+FFFD, as a browser decoding the same bytes would.
  static Result<Url, UrlError> parse(std::string_view input, const Url* base = nullptr);

  // The serialisation, e.g. "https://a.example/p?q#f".
  std::string href() const;
  std::string_view scheme() const { return record_.scheme; }  // "https", no ":"
  std::string protocol() const { return record_.scheme + ":"; }
  std::string_view username() const { return record_.username; }
  std::string_view password() const { return record_.password; }
  // Host and port ("a.example:8443"); "" when there is no host.
  std::string host() const;
  // The serialised host alone; "" when there is no host.
  std::string_view hostname() const;
  // Null when the URL has no host ("mailto:x@y").
  std::optional<HostKind> host_kind() const;
  // Null when absent or equal to the scheme's default.
  std::optional<std::uint16_t> port() const { return record_.port; }
  // The port, or the scheme's default; null when neither exists.
  std::optional<std::uint16_t> effective_port() const;
  std::string pathname() const;
  bool has_opaque_path() const { return record_.has_opaque_path(); }
  // "" for no query or an empty one, else "?" and the query.
  std::string search() const;
  // "" for no fragment or an empty one, else "#" and the fragment.
  std::string hash() const;
  // Null when absent; "" after a lone "?".
  std::optional<std::string_view> query() const;
  // Null when absent; "" after a lone "#".
  std::optional<std::string_view> fragment() const;
  bool is_special() const;
  bool has_credentials() const { return !record_.username.empty() || !record_.password.empty(); }

  Origin origin_record() const;
  // The serialised origin; "null" when opaque.
  std::string origin() const { return origin_record().serialize(); }
  bool same_origin(const Url& other) const { return origin_record().same_origin(other.origin_record()); }

 private:
  explicit Url(detail::Record record) : record_(std::move(record)) {}

  detail::Record record_;
};

}  // namespace orlume::url
