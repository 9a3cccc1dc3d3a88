/*
 * Matches a request's method and path against three fixed endpoints and builds a small JSON reply
 * for the one that fits. No state is kept between requests, and a request that fits none is left
 * to the caller.
 */
#include "services.hpp"

#include <string>

namespace orlume::stand_in_website {
namespace {

// The latest release is the one that runs: no update. The package it names is never fetched.
Reply update_manifest() {
  const std::string version = ORLUME_APP_VERSION;
  return json_reply(
      R"({"version":")" + version + R"(","notes":"","pub_date":"2026-12-01T00:00:00Z",)" +
      R"("platforms":{"linux-x86_64":{"url":"https://downloads.orlume.games/desktop/production/)" +
      "orlume-" + version + R"(.tar.gz","signature":""}}})");
}

// "/api/<project>/envelope/", the project a number.
bool is_envelope_path(std::string_view path) {
  constexpr std::string_view head = "/api/";
  constexpr std::string_view tail = "/envelope/";
  // The size test stops two paths that pass the others: "/api/envelope/", 14 characters with a
  // shared slash, where 14 - 5 - 10 would wrap around, and "/api//envelope/", whose empty project
  // the digit search would accept.
  if (!path.starts_with(head) || !path.ends_with(tail) || path.size() <= head.size() + tail.size())
    return false;
  const std::string_view project = path.substr(head.size(), path.size() - head.size() - tail.size());
  return project.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::optional<Reply> answer_service(const Request& request) {
  const std::string_view path = request.path();
  if (request.method == "GET" && path == "/desktop/production/latest.json") return update_manifest();
  if (request.method == "POST" && is_envelope_path(path)) return json_reply("{}");
  if (request.method == "POST" && path == "/batch/") return json_reply(R"({"status":1})");
  return std::nullopt;
}

}  // namespace orlume::stand_in_website
