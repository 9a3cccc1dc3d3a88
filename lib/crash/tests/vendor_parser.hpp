#pragma once
// The crash-report vendor's own envelope parser (@sentry/core, run with Node), so our envelopes
// are checked by a real implementation of the protocol and not only by our reader.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "orlume/core/json/value.hpp"
#include "orlume/core/result.hpp"

namespace orlume::crash::testing {

// Why the vendor parser cannot run here (no npm), or nothing when it can.
std::optional<std::string> vendor_parser_missing();

// Each envelope as the vendor parser reads it: {"header": …, "items": [{"header": …, "payload": …}]}.
Result<std::vector<json::Value>, std::string> vendor_parse(const std::vector<std::string>& envelopes,
                                                           const std::filesystem::path& scratch);

}  // namespace orlume::crash::testing
