#pragma once
// The fixed regular-expression rules of the redaction, compiled once per process.

#include <re2/re2.h>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orlume::diagnostics {

// How much of a match a rule keeps in front of its replacement text (the rule's "$1" or "$1$2").
// Every rule's groups form a prefix of its match that ends at a character the pattern fixes, so
// the prefix is found from the match alone and the engine only has to find where matches are.
enum class KeptPrefix {
  None,              // the whole match is replaced
  UpToQueryMark,     // up to the first "?" or "#"
  UpToSpace,         // up to the first white space
  ThroughSeparator,  // through the first ":" or "=" and the white space after it
  ThroughLastSlash,  // through the last "/" or "\"
};

struct RuleDefinition {
  std::string_view pattern;
  KeptPrefix kept;
  std::string_view replacement;  // written after the kept prefix
  // Lowercase literals of which the text must hold at least one for the rule to match, checked
  // before the engine runs; each group must be satisfied.
  std::initializer_list<std::initializer_list<std::string_view>> required;
};

class RedactionRule {
 public:
  explicit RedactionRule(const RuleDefinition& definition);
  // Whether the text, lower-cased in ASCII, holds what any match would need.
  bool may_match(std::string_view lowered) const;
  // Replaces every non-overlapping match, left to right; true when the text changed.
  bool apply(std::string& text) const;

 private:
  std::size_t kept_length(std::string_view match) const;

  RE2 pattern_;
  KeptPrefix kept_;
  std::string replacement_;
  std::vector<std::vector<std::string>> required_;
};

class RedactionRules {
 public:
  explicit RedactionRules(std::initializer_list<RuleDefinition> definitions);
  // Runs every rule in order over the whole text.
  void apply(std::string& text) const;

 private:
  std::vector<std::unique_ptr<RedactionRule>> rules_;  // RE2 cannot move
};

const RedactionRules& redaction_rules();

}  // namespace orlume::diagnostics
