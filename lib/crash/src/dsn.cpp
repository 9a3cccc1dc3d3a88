/*
 * Splits a crash-report address into its parts and builds from them the envelope URL, the auth
 * header and the address text. Parsing checks scheme, key, host, query and project number in turn
 * and stops at the first problem, with a message that does not repeat the address. The stored path
 * keeps its leading and trailing slash, which the two URL builders rely on.
 */
#include "orlume/crash/dsn.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "orlume/core/url.hpp"

namespace orlume::crash {
namespace {

constexpr int kProtocolVersion = 7;

// Exactly 32 hexadecimal digits, in either case; the key is kept as written.
bool is_hex_key(std::string_view key) {
  return key.size() == 32 && std::ranges::all_of(key, [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

bool is_project_id(std::string_view id) {
  return !id.empty() && std::ranges::all_of(id, [](char c) { return c >= '0' && c <= '9'; });
}

std::string port_suffix(const std::optional<std::uint16_t>& port) {
  return port ? fmt::format(":{}", *port) : "";
}

}  // namespace

Result<Dsn, DsnError> Dsn::parse(std::string_view text) {
  auto parsed = url::Url::parse(text);
  if (!parsed) return fail(DsnError{"crash-report address is not a URL"});
  const url::Url& address = *parsed;
  if (address.scheme() != "https" && address.scheme() != "http")
    return fail(DsnError{"crash-report address needs http or https"});
  if (!is_hex_key(address.username())) return fail(DsnError{"crash-report address has no public key"});
  if (address.hostname().empty()) return fail(DsnError{"crash-report address has no host"});
  if (address.query() || address.fragment()) return fail(DsnError{"crash-report address has a query"});

  const std::string pathname = address.pathname();
  const std::size_t last_slash = pathname.rfind('/');
  // The project number is what follows the last slash: "/base/42" gives project "42" and path
  // "/base/", while "/42" gives path "/". A trailing slash, as in "/42/", leaves an empty project,
  // which is refused.
  std::string project = pathname.substr(last_slash + 1);
  if (!is_project_id(project)) return fail(DsnError{"crash-report address has no project number"});

  Dsn dsn;
  dsn.scheme = std::string(address.scheme());
  dsn.public_key = std::string(address.username());
  if (!address.password().empty()) dsn.secret_key = std::string(address.password());
  dsn.host = std::string(address.hostname());
  dsn.port = address.port();
  dsn.path = pathname.substr(0, last_slash + 1);
  dsn.project_id = std::move(project);
  return dsn;
}

std::string Dsn::envelope_url() const {
  // No slash is written before "api" because the path ends in one: path "/base/" and project 42
  // give "/base/api/42/envelope/".
  return fmt::format("{}://{}{}{}api/{}/envelope/", scheme, host, port_suffix(port), path, project_id);
}

std::string Dsn::auth_header(double timestamp, std::string_view client) const {
  std::string value =
      fmt::format("Sentry sentry_key={}, sentry_version={}, sentry_timestamp={:.6f}, sentry_client={}",
                  public_key, kProtocolVersion, timestamp, client);
  if (secret_key) value += ", sentry_secret=" + *secret_key;
  return value;
}

// The result includes the secret key when there is one, so it is not a form for logs.
std::string Dsn::text() const {
  const std::string secret = secret_key ? ":" + *secret_key : "";
  return fmt::format("{}://{}{}@{}{}{}{}", scheme, public_key, secret, host, port_suffix(port), path,
                     project_id);
}

}  // namespace orlume::crash
