#pragma once
// Rules read from the update manifest and the running version.

#include <string>
#include <string_view>
#include <vector>

#include "orlume/core/json/value.hpp"

namespace orlume::native::update {

// The first 3 texts of the manifest's "highlights", each trimmed of Unicode white space; empty
// texts, texts over 80 characters and non-texts are skipped.
[[nodiscard]] std::vector<std::string> highlights(const json::Value& manifest);

// Whether the update must be installed before the application may be used: "required" true, or a
// running version below a readable "minimumRequiredVersion" (or a running version that does not
// read as one).
[[nodiscard]] bool required(const json::Value& manifest, std::string_view running_version);

// Whether this build updates itself: its version reads as a semantic version other than 0.0.0.
[[nodiscard]] bool self_updating(std::string_view running_version);

}  // namespace orlume::native::update
