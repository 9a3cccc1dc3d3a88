#pragma once
// Calls made as a page would on the headless backend, with the test's thread as the main thread.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "orlume/platform/headless/backend.hpp"

namespace orlume::testing {

using platform::headless::entry::Answer;

// The answer to call `call`, once the journal holds it.
[[nodiscard]] std::optional<Answer> answer_to(const platform::headless::Journal& journal, std::uint64_t call);

// Calls `command` from web view `webview` and runs the main thread until the call is answered;
// none when no answer came within `limit`.
[[nodiscard]] std::optional<Answer> call_and_wait(platform::headless::Backend& backend, std::string webview,
                                                  std::string command, std::string args = "{}",
                                                  std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace orlume::testing
