#pragma once
// Removes personal data and secrets from one log line: the home directory, credentials, tokens,
// e-mail addresses, user and account names and long opaque runs; cuts the result to a bounded length.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orlume::diagnostics {

// A redacted line longer than this is cut at a character boundary and ends in U+2026.
inline constexpr std::size_t kMaxLineBytes = 2048;

// Takes the line by value: the freshly formatted line of an event is redacted in place.
std::string redact(std::string line, const std::optional<std::string>& home);

// The single steps, in the order redact() runs them; exposed so each can be checked on its own.
std::string replace_home(std::string text, const std::optional<std::string>& home);
std::string apply_rules(std::string text);
std::string redact_long_tokens(std::string text);
std::string cut_to_limit(std::string text);

}  // namespace orlume::diagnostics
