#pragma once
// The update manifest: one JSON object naming the newest release, with its package address and
// detached signature either per platform target under "platforms" or at the top level.

#include <string>
#include <string_view>

#include "orlume/core/json/value.hpp"
#include "orlume/platform/updater/error.hpp"

namespace orlume::platform::updater {

struct Release {
  std::string version;  // as the manifest writes it ("version", else "name")
  std::string url;
  std::string signature;
  json::Value manifest;  // the whole manifest, for members the application reads itself
};

// The release for `target` ("linux-x86_64"): the entry under "platforms" when the manifest has that
// object, else the top-level "url" and "signature".
UpdaterResult<Release> read_manifest(std::string_view text, std::string_view target);

}  // namespace orlume::platform::updater
