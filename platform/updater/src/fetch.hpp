#pragma once
// The updater's downloads on the kit's HTTP client: redirects only to https, the body under a cap,
// and the settings' headers, with a default Accept when they hold none.

#include <cstdint>
#include <string>
#include <string_view>

#include "orlume/core/http/client.hpp"
#include "orlume/platform/updater/updater.hpp"

namespace orlume::platform::updater {

struct Fetch {
  std::string url;
  std::string_view accept;
  std::uint64_t max_bytes = 0;
};

// The body of a 2xx answer. A body over the cap is TooLarge; everything else that fails is Network.
[[nodiscard]] UpdaterResult<std::string> fetch(const Settings& settings, const Fetch& what,
                                               const http::ChunkHook& on_chunk = {});

}  // namespace orlume::platform::updater
