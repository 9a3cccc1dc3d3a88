#pragma once
// The fixed regular-expression rules of the redaction, compiled once per process.

#include <re2/re2.h>

#include <span>
#include <string>
#include <string_view>

namespace orlume::diagnostics {

class RedactionRule {
 public:
  // replacement uses $1 and $2 for the groups.
  RedactionRule(std::string_view pattern, std::string_view replacement);
  // Replaces every non-overlapping match, left to right.
  void apply(std::string& text) const;

 private:
  RE2 pattern_;
  std::string rewrite_;  // the replacement in RE2's \1 form
};

std::span<const RedactionRule> redaction_rules();

}  // namespace orlume::diagnostics
