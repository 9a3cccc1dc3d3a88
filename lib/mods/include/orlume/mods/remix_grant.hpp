#pragma once
// The remix grant the daemon gives for a game: a signed pack download of its exported project, or
// a remix source that carries its own prompt with an archive, a repository or both. Read
// leniently: the page checks each address, digest and expiry before it writes a prompt around them.

#include <cstdint>
#include <optional>
#include <string>

#include "orlume/core/json/describe.hpp"

namespace orlume::mods {

// An uploaded archive of the game's source, behind a signed link.
struct RemixArchive {
  std::string url;
  std::string upload_id;
  std::string sha256;
  std::uint64_t size = 0;
  std::optional<std::string> expires_at{};
};

constexpr auto describe(json::tag<RemixArchive>) {
  return json::record<RemixArchive>(
      "RemixArchive", json::lenient, json::member("url", &RemixArchive::url),
      json::member("uploadId", &RemixArchive::upload_id), json::member("sha256", &RemixArchive::sha256),
      json::member("size", &RemixArchive::size),
      json::member("expiresAt", &RemixArchive::expires_at, json::left_out_when_absent));
}

// A game's own remix prompt and where its source is.
struct RemixSource {
  std::string game_id;
  std::string prompt;
  std::optional<RemixArchive> archive{};
  std::optional<std::string> repository_url{};
};

constexpr auto describe(json::tag<RemixSource>) {
  return json::record<RemixSource>(
      "RemixSource", json::lenient, json::member("gameId", &RemixSource::game_id),
      json::member("prompt", &RemixSource::prompt),
      json::member("archive", &RemixSource::archive, json::left_out_when_absent),
      json::member("repositoryUrl", &RemixSource::repository_url, json::left_out_when_absent));
}

// One of two forms: `remixSource` alone, or the pack download's four members.
struct RemixGrant {
  std::optional<RemixSource> remix_source{};
  std::optional<std::string> url{};
  std::optional<std::string> sha256{};
  std::optional<std::uint64_t> size{};
  std::optional<std::string> expires_at{};
};

constexpr auto describe(json::tag<RemixGrant>) {
  return json::record<RemixGrant>(
      "RemixGrant", json::lenient,
      json::member("remixSource", &RemixGrant::remix_source, json::left_out_when_absent),
      json::member("url", &RemixGrant::url, json::left_out_when_absent),
      json::member("sha256", &RemixGrant::sha256, json::left_out_when_absent),
      json::member("size", &RemixGrant::size, json::left_out_when_absent),
      json::member("expiresAt", &RemixGrant::expires_at, json::left_out_when_absent));
}

}  // namespace orlume::mods
