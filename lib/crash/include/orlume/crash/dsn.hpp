#pragma once
// The crash-report endpoint's address in its published form, "https://KEY@host/PROJECT". The key
// is public: it only says which project a report belongs to.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orlume/core/result.hpp"

namespace orlume::crash {

struct DsnError {
  std::string text;
};

struct Dsn {
  std::string scheme;  // "https" or "http"
  std::string public_key;
  std::optional<std::string> secret_key;
  std::string host;
  std::optional<std::uint16_t> port;  // absent when it is the scheme's default
  std::string path;                   // ends with "/"
  std::string project_id;

  [[nodiscard]] static Result<Dsn, DsnError> parse(std::string_view text);

  // scheme://host[:port]{path}api/{project}/envelope/
  [[nodiscard]] std::string envelope_url() const;
  // The X-Sentry-Auth header value, stamped with `timestamp` (seconds since the Unix epoch).
  [[nodiscard]] std::string auth_header(double timestamp, std::string_view client) const;
  // The text form again, as envelope headers carry it.
  [[nodiscard]] std::string text() const;
};

}  // namespace orlume::crash
