#pragma once
// One HTTP GET with libcurl, the body kept in memory under a size cap. A body announced larger than
// the cap (Content-Length) is refused before any of it is read. Blocking: run it off the event loop.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orlume/platform/updater/error.hpp"

namespace orlume::platform::updater::http {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct Request {
  std::string url{};
  Headers headers{};
  // Sent as Accept when `headers` hold no Accept header.
  std::string accept{};
  std::uint64_t max_bytes = 0;
  std::string user_agent{};
};

// Runs for each chunk of a successful response, before the chunk is kept: its length and the
// announced size (Content-Length when it reads as an unsigned decimal number).
using ChunkHook = std::function<void(std::size_t chunk, std::optional<std::uint64_t> total)>;

UpdaterResult<std::string> get(const Request& request, const ChunkHook& on_chunk = {});

// The value of a Content-Length header as a size: unsigned decimal digits only.
std::optional<std::uint64_t> content_length(std::string_view value);

}  // namespace orlume::platform::updater::http
