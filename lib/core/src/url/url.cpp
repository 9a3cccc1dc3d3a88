/*
 * Parses text into a URL record and writes the record back out, whole or by component. Invalid
 * UTF-8 is replaced before the record parser runs, and the getters read only the stored record.
 * They build on one another: href() uses host() and pathname(), and host() adds the port to
 * hostname(). The origin follows from the scheme, except that a blob URL parses its own path as a
 * second URL and takes that one's origin.
 */
#include "orlume/core/url.hpp"

#include "parser.hpp"
#include "path.hpp"
#include "scheme.hpp"
#include "utf8.hpp"

namespace orlume::url {
namespace {

// A blob URL takes the origin of the http(s) URL it wraps.
Origin blob_origin(const detail::Record& record) {
  auto inner = Url::parse(detail::serialize_path(record));
  // Checking the scheme before asking for the inner origin also bounds the recursion: a blob URL
  // inside a blob URL ends here as opaque.
  if (!inner || (inner->scheme() != "http" && inner->scheme() != "https")) return Origin::opaque();
  return inner->origin_record();
}

}  // namespace

Result<Url, UrlError> Url::parse(std::string_view input, const Url* base) {
  auto record =
      ORLUME_TRY(detail::parse_record(detail::replace_invalid_utf8(input), base ? &base->record_ : nullptr));
  return Url(std::move(record));
}

std::string Url::href() const {
  const auto& r = record_;
  std::string out = r.scheme + ":";
  if (r.host) {
    out += "//";
    if (has_credentials()) {
      out += r.username;
      if (!r.password.empty()) out += ":" + r.password;
      out += "@";
    }
    out += host();
  } else if (!r.has_opaque_path() && r.segments.size() > 1 && r.segments[0].empty()) {
    out += "/.";  // keeps "//" at the start of the path from reading as an authority
  }
  out += pathname();
  // A query that is present but empty still writes its "?", so "a:b?" and "a:b" stay distinct
  // here, while search() gives "" for both.
  if (r.query) out += "?" + *r.query;
  if (r.fragment) out += "#" + *r.fragment;
  return out;
}

std::string Url::host() const {
  std::string out(hostname());
  if (record_.host && record_.port) out += ":" + std::to_string(*record_.port);
  return out;
}

// The view points into this object's record, so it must not outlive the Url. Without a host it is
// empty.
std::string_view Url::hostname() const {
  return record_.host ? std::string_view(record_.host->text) : "";
}

std::optional<HostKind> Url::host_kind() const {
  if (!record_.host) return std::nullopt;
  return record_.host->kind;
}

std::optional<std::uint16_t> Url::effective_port() const {
  return record_.port ? record_.port : detail::default_port(record_.scheme);
}

std::string Url::pathname() const {
  return detail::serialize_path(record_);
}

std::string Url::search() const {
  return record_.query && !record_.query->empty() ? "?" + *record_.query : std::string();
}

std::string Url::hash() const {
  return record_.fragment && !record_.fragment->empty() ? "#" + *record_.fragment : std::string();
}

std::optional<std::string_view> Url::query() const {
  if (!record_.query) return std::nullopt;
  return std::string_view(*record_.query);
}

std::optional<std::string_view> Url::fragment() const {
  if (!record_.fragment) return std::nullopt;
  return std::string_view(*record_.fragment);
}

bool Url::is_special() const {
  return detail::is_special_scheme(record_.scheme);
}

Origin Url::origin_record() const {
  const auto& scheme = record_.scheme;
  if (scheme == "blob") return blob_origin(record_);
  if (scheme == "ftp" || scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss") {
    // The port goes in as stored, without the default that effective_port() would fill in.
    return Origin::tuple(scheme, record_.host.value_or(Host{}), record_.port);
  }
  return Origin::opaque();
}

}  // namespace orlume::url
