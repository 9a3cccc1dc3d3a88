#include "redaction_rules.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace orlume::diagnostics {
namespace {

RE2::Options rule_options() {
  RE2::Options options;
  options.set_log_errors(false);
  return options;
}

// "$1" becomes RE2's "\1"; a literal backslash is doubled.
std::string rewrite_of(std::string_view replacement) {
  std::string rewrite;
  for (std::size_t i = 0; i < replacement.size(); ++i) {
    char c = replacement[i];
    if (c == '$' && i + 1 < replacement.size() && replacement[i + 1] >= '0' && replacement[i + 1] <= '9') {
      rewrite += '\\';
      rewrite += replacement[++i];
    } else if (c == '\\') {
      rewrite += "\\\\";
    } else {
      rewrite += c;
    }
  }
  return rewrite;
}

}  // namespace

RedactionRule::RedactionRule(std::string_view pattern, std::string_view replacement)
    : pattern_(pattern, rule_options()), rewrite_(rewrite_of(replacement)) {
  if (!pattern_.ok()) {
    // The rules are fixed in the program: one that fails to compile is a build defect.
    std::fputs("valid redaction rule\n", stderr);
    std::abort();
  }
}

void RedactionRule::apply(std::string& text) const {
  RE2::GlobalReplace(&text, pattern_, rewrite_);
}

std::span<const RedactionRule> redaction_rules() {
  static const std::array<RedactionRule, 8> rules{
      // Query and fragment of web addresses.
      RedactionRule(R"re(((?:https?|wss?)://[^\s\x22'<>?#]+)[?#][^\s\x22'<>]*)re", "$1"),
      // The credential after an authorization scheme word.
      RedactionRule(R"re((?i)\b(bearer|basic)\s+[A-Za-z0-9._~+/=-]+)re", "$1 <redacted>"),
      // Signed JSON web tokens.
      RedactionRule(R"re(eyJ[A-Za-z0-9_-]{4,}\.[A-Za-z0-9_-]{4,}\.[A-Za-z0-9_-]*)re", "<token>"),
      // Credential-carrying headers, to the end of the line.
      RedactionRule(R"re((?i)\b((?:proxy-)?authorization|(?:set-)?cookie)(\s*:\s*)[^\r\n]*)re",
                    "$1$2<redacted>"),
      // The value after a secret-looking key.
      RedactionRule(
          R"re((?i)\b([A-Za-z0-9_.-]*(?:secret|token|passw(?:or)?d|passphrase|credential|authorization|cookie|api[_-]?key)[A-Za-z0-9_.-]*|[A-Za-z0-9_.-]*(?:key|session|signature))(["']?\s*[:=]\s*)("[^"]*"|'[^']*'|[^\s,;&}]+))re",
          "$1$2<redacted>"),
      // E-mail addresses.
      RedactionRule(R"re([A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,})re", "<email>"),
      // The user-name part of user folders (macOS, Linux, Windows).
      RedactionRule(R"re((?i)(/Users/|/home/|[A-Z]:\\Users\\|[A-Z]:/Users/)[^/\\\s\x22']+)re", "$1<user>"),
      // Account identifiers.
      RedactionRule(R"re(\b(?:usr|player|acct|account)_[0-9A-Za-z]{10,}\b)re", "<account>"),
  };
  return rules;
}

}  // namespace orlume::diagnostics
