/*
 * Performs an updater download: creates a client, sends one request built from the settings and
 * the Fetch, and translates any I/O failure into an updater error. Client creation and the
 * transfer share that translation.
 */
#include "fetch.hpp"

#include <algorithm>

namespace orlume::platform::updater {

namespace {

// Works on a copy, so the settings stay unchanged, and an Accept header of their own wins over the
// default.
http::Headers headers_with_accept(const http::Headers& headers, std::string_view accept) {
  http::Headers all = headers;
  if (std::ranges::none_of(
          headers, [](const auto& header) { return http::same_header_name(header.first, "accept"); })) {
    all.emplace_back("Accept", std::string(accept));
  }
  return all;
}

Error transfer_error(IoError io) {
  // The kind is read before io is moved into the error.
  const ErrorKind kind = io.kind == IoErrorKind::FileTooLarge ? ErrorKind::TooLarge : ErrorKind::Network;
  return error(kind, std::move(io));
}

}  // namespace

UpdaterResult<std::string> fetch(const Settings& settings, const Fetch& what,
                                 const http::ChunkHook& on_chunk) {
  auto client = http::Client::create();
  if (!client) return fail(transfer_error(std::move(client.error())));
  auto response =
      http::successful(client->send({.url = what.url,
                                     .headers = headers_with_accept(settings.headers, what.accept),
                                     .user_agent = settings.user_agent,
                                     .redirects = http::Redirects::follow_https,
                                     .max_body_bytes = what.max_bytes},
                                    on_chunk));
  if (!response) return fail(transfer_error(std::move(response.error())));
  // The body is a member, so without the move it would be copied, however large the package.
  return std::move(response->body);
}

}  // namespace orlume::platform::updater
