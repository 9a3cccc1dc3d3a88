#pragma once
// The fixed regular-expression rules of the redaction, compiled once per process.

#include <re2/re2.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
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
  // Where a match can begin before the first literal of the first group it holds: at most `lead`
  // bytes earlier, then further back over a run of the `lead_run` characters. The engine is tried
  // only from there up to the literal, instead of over the whole line.
  std::size_t lead = 0;
  std::string_view lead_run = {};
  // The bytes a match can begin with (ASCII letters listed in the cases that can begin one);
  // empty: any byte.
  std::string_view first_bytes = {};
};

inline constexpr std::size_t kMaxLiterals = 64;

// The literals a line holds as far as the redaction knows: a set that may be too large, never too
// small (too large costs an engine run that finds nothing, too small would let a secret through),
// and where each first begins while that is still known.
struct FoundLiterals {
  std::uint64_t set = 0;  // bit i: literal i
  // For a literal in `set`: where it first begins, as long as that is before `settled_before`.
  std::array<std::size_t, kMaxLiterals> first_at{};
  // The text before this has not changed since it was scanned, so an occurrence that begins before
  // it is where first_at says: a literal whose first_at lies at or after it has none before it.
  std::size_t settled_before = 0;
};

// The required literals of all rules, compared in ASCII lower case and found in one pass over the
// text. Most lines hold none of a rule's literals, so most rules are ruled out without running
// their engine or copying the text.
class LiteralScanner {
 public:
  // The literal's bit, adding the literal when new.
  std::uint64_t bit_of(std::string_view literal);
  FoundLiterals scan(std::string_view text) const;
  // After the text changed in [begin, end): adds the literals that overlap that span, the only ones
  // that can have appeared, and forgets where literals begin from the change on.
  void rescan_changed(std::string_view text, std::size_t begin, std::size_t end, FoundLiterals& found) const;
  // Where the first of the literals in `wanted` begins at or after `from`; npos when none does.
  std::size_t first_of(std::string_view text, std::size_t from, std::uint64_t wanted,
                       const FoundLiterals& found) const;

 private:
  // Finds the literals of `wanted` that begin in text[from, to) (they may reach past `to`):
  // `each(at, bits)` gets those beginning at each place and returns the literals still wanted
  // (none: stop).
  template <typename Each>
  void find_literals(std::string_view text, std::size_t from, std::size_t to, std::uint64_t wanted,
                     Each each) const;
  std::uint64_t confirmed(std::string_view text, std::size_t at, std::uint64_t candidates) const;

  std::vector<std::string> literals_;
  std::size_t longest_ = 0;
  // Literals by their first and by their second byte (lower case); a one-byte literal counts as
  // matching any second byte. Together they rule out almost every position at once.
  std::array<std::uint64_t, 256> by_first_byte_{};
  std::array<std::uint64_t, 256> by_second_byte_{};
  std::uint64_t single_bytes_ = 0;
};

class RedactionRule {
 public:
  RedactionRule(const RuleDefinition& definition, LiteralScanner& scanner);
  // Whether the literals found in the text hold what any match would need.
  bool may_match(std::uint64_t found) const;
  // Replaces every non-overlapping match, left to right, and updates `found` for the new text. A
  // match lies wholly after where the search resumes, so the rest of the text is searched again
  // only while it still holds a literal of the rule's first group.
  void apply(std::string& text, const LiteralScanner& scanner, FoundLiterals& found) const;

 private:
  std::size_t kept_length(std::string_view match) const;
  struct Start {
    std::size_t literal;  // the first literal of the first group from `from` on
    std::size_t start;    // the first place a match holding it can begin
  };
  // Where the next match can begin; none when the rest of the text holds no literal of the rule.
  std::optional<Start> search_start(std::string_view text, std::size_t from, const LiteralScanner& scanner,
                                    const FoundLiterals& found) const;
  // The leftmost match that begins at or after `from`. The engine is tried anchored at each place
  // where a match can begin, which costs it half of an unanchored search (no backward pass).
  bool find(std::string_view text, std::size_t from, const LiteralScanner& scanner,
            const FoundLiterals& found, re2::StringPiece& match) const;

  RE2 pattern_;
  KeptPrefix kept_;
  std::string replacement_;
  std::vector<std::uint64_t> required_;  // one mask per group: any of its literals will do
  std::size_t lead_;
  std::array<bool, 256> in_lead_run_{};
  std::array<bool, 256> may_begin_{};
};

class RedactionRules {
 public:
  explicit RedactionRules(std::initializer_list<RuleDefinition> definitions);
  // Runs every rule in order over the whole text.
  void apply(std::string& text) const;

 private:
  LiteralScanner scanner_;
  std::vector<std::unique_ptr<RedactionRule>> rules_;  // RE2 cannot move
};

const RedactionRules& redaction_rules();

}  // namespace orlume::diagnostics
