#include "redaction_rules.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>

namespace orlume::diagnostics {
namespace {

RE2::Options rule_options() {
  RE2::Options options;
  options.set_log_errors(false);
  return options;
}

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Where the first character with the property stands; the length when none has it. (A character
// loop: find_first_of calls memchr on its set for every character.)
template <typename Property>
std::size_t first_where(std::string_view text, Property property) {
  return static_cast<std::size_t>(std::ranges::find_if(text, property) - text.begin());
}

constexpr std::array<unsigned char, 256> kLower = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c)
    table[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return table;
}();

unsigned char lower(char c) {
  return kLower[static_cast<unsigned char>(c)];
}

// Whether the lowercase literal stands at `at`, the text compared in ASCII lower case.
bool occurs_at(std::string_view text, std::size_t at, std::string_view literal) {
  if (text.size() - at < literal.size()) return false;
  for (std::size_t i = 1; i < literal.size(); ++i) {
    if (lower(text[at + i]) != static_cast<unsigned char>(literal[i])) return false;
  }
  return true;
}

// Sets the bit under both cases of an ASCII letter.
void mark(std::array<std::uint64_t, 256>& table, char c, std::uint64_t bit) {
  const auto byte = static_cast<unsigned char>(c);
  table[byte] |= bit;
  if (byte >= 'a' && byte <= 'z') table[byte - 'a' + 'A'] |= bit;
}

}  // namespace

std::uint64_t LiteralScanner::bit_of(std::string_view literal) {
  auto known = std::ranges::find(literals_, literal);
  const auto index = static_cast<std::size_t>(known - literals_.begin());
  const std::uint64_t bit = std::uint64_t{1} << (index % kMaxLiterals);
  if (known != literals_.end()) return bit;
  if (literals_.size() == kMaxLiterals || literal.empty()) {
    std::fputs("redaction rules within the literal scanner's bounds\n", stderr);
    std::abort();
  }
  literals_.emplace_back(literal);
  longest_ = std::max(longest_, literal.size());
  mark(by_first_byte_, literal[0], bit);
  if (literal.size() == 1) {
    single_bytes_ |= bit;
    for (auto& second : by_second_byte_) second |= bit;
  } else {
    mark(by_second_byte_, literal[1], bit);
  }
  return bit;
}

std::uint64_t LiteralScanner::confirmed(std::string_view text, std::size_t at,
                                        std::uint64_t candidates) const {
  std::uint64_t found = 0;
  while (candidates != 0) {
    const auto index = static_cast<std::size_t>(std::countr_zero(candidates));
    if (occurs_at(text, at, literals_[index])) found |= std::uint64_t{1} << index;
    candidates &= candidates - 1;
  }
  return found;
}

template <typename Each>
void LiteralScanner::find_literals(std::string_view text, std::size_t from, std::size_t to,
                                   std::uint64_t wanted, Each each) const {
  if (to <= from) return;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const auto pair_candidates = [&](std::size_t at) {
    return by_first_byte_[bytes[at]] & by_second_byte_[bytes[at + 1]];
  };
  // Judges one place followed by a second byte; false when `each` wants no more.
  const auto judge = [&](std::size_t at) {
    const std::uint64_t candidates = pair_candidates(at) & wanted;
    if (candidates == 0) return true;
    const std::uint64_t here = confirmed(text, at, candidates);
    if (here != 0) wanted = each(at, here);
    return wanted != 0;
  };
  // Places followed by a second byte, four at a time while none of them is a candidate (most of a
  // line), then the last byte of the text alone.
  const std::size_t paired_to = std::min(to, text.size() - 1);
  std::size_t at = from;
  while (at < paired_to) {
    if (at + 4 <= paired_to &&
        ((pair_candidates(at) | pair_candidates(at + 1) | pair_candidates(at + 2) | pair_candidates(at + 3)) &
         wanted) == 0) {
      at += 4;
      continue;
    }
    for (const std::size_t end = std::min(at + 4, paired_to); at < end; ++at) {
      if (!judge(at)) return;
    }
  }
  if (paired_to < to) {
    const std::size_t last = text.size() - 1;
    const std::uint64_t here = confirmed(text, last, by_first_byte_[bytes[last]] & single_bytes_ & wanted);
    if (here != 0) each(last, here);
  }
}

FoundLiterals LiteralScanner::scan(std::string_view text) const {
  FoundLiterals found;
  found.settled_before = std::string_view::npos;
  find_literals(text, 0, text.size(), ~std::uint64_t{0}, [&found](std::size_t at, std::uint64_t here) {
    found.set |= here;
    for (; here != 0; here &= here - 1) found.first_at[static_cast<std::size_t>(std::countr_zero(here))] = at;
    return ~found.set;  // each literal's first place is enough
  });
  return found;
}

void LiteralScanner::rescan_changed(std::string_view text, std::size_t begin, std::size_t end,
                                    FoundLiterals& found) const {
  // A literal that overlaps the change begins at most longest - 1 bytes before it.
  const std::size_t from = begin - std::min(begin, longest_ - 1);
  found.settled_before = std::min(found.settled_before, from);
  find_literals(text, from, std::max(end, begin + 1), ~found.set,
                [&found](std::size_t at, std::uint64_t here) {
                  found.set |= here;
                  for (; here != 0; here &= here - 1)
                    found.first_at[static_cast<std::size_t>(std::countr_zero(here))] = at;
                  return ~found.set;
                });
}

std::size_t LiteralScanner::first_of(std::string_view text, std::size_t from, std::uint64_t wanted,
                                     const FoundLiterals& found) const {
  wanted &= found.set;
  if (wanted == 0) return std::string_view::npos;
  // Where the wanted literals first begin, when the scan still knows it.
  std::size_t earliest = std::string_view::npos;
  bool known = true;
  for (std::uint64_t rest = wanted; rest != 0 && known; rest &= rest - 1) {
    const std::size_t at = found.first_at[static_cast<std::size_t>(std::countr_zero(rest))];
    known = at >= from;
    earliest = std::min(earliest, at);
  }
  std::size_t search_from = from;
  if (known) {
    if (earliest < found.settled_before) return earliest;
    search_from = std::max(from, found.settled_before);  // none begins before the change
  }
  std::size_t first = std::string_view::npos;
  find_literals(text, search_from, text.size(), wanted, [&first](std::size_t at, std::uint64_t) {
    first = at;
    return std::uint64_t{0};
  });
  return first;
}

RedactionRule::RedactionRule(const RuleDefinition& definition, LiteralScanner& scanner)
    : pattern_(definition.pattern, rule_options()),
      kept_(definition.kept),
      replacement_(definition.replacement),
      lead_(definition.lead) {
  for (char c : definition.lead_run) in_lead_run_[static_cast<unsigned char>(c)] = true;
  may_begin_.fill(definition.first_bytes.empty());
  for (char c : definition.first_bytes) may_begin_[static_cast<unsigned char>(c)] = true;
  if (!pattern_.ok() || definition.required.size() == 0) {
    // The rules are fixed in the program: one that fails to compile is a build defect.
    std::fputs("valid redaction rule\n", stderr);
    std::abort();
  }
  for (const auto& group : definition.required) {
    std::uint64_t any_of = 0;
    for (std::string_view literal : group) any_of |= scanner.bit_of(literal);
    required_.push_back(any_of);
  }
}

bool RedactionRule::may_match(std::uint64_t found) const {
  return std::ranges::all_of(required_, [found](std::uint64_t any_of) { return (found & any_of) != 0; });
}

std::size_t RedactionRule::kept_length(std::string_view match) const {
  switch (kept_) {
    case KeptPrefix::None:
      return 0;
    case KeptPrefix::UpToQueryMark:
      return first_where(match, [](char c) { return c == '?' || c == '#'; });
    case KeptPrefix::UpToSpace:
      return first_where(match, is_space);
    case KeptPrefix::ThroughSeparator: {
      std::size_t end = first_where(match, [](char c) { return c == ':' || c == '='; });
      if (end < match.size()) ++end;
      while (end < match.size() && is_space(match[end])) ++end;
      return end;
    }
    case KeptPrefix::ThroughLastSlash: {
      std::size_t slash = match.find_last_of("/\\");
      return slash == std::string_view::npos ? 0 : slash + 1;
    }
  }
  return 0;
}

std::optional<RedactionRule::Start> RedactionRule::search_start(std::string_view text, std::size_t from,
                                                                const LiteralScanner& scanner,
                                                                const FoundLiterals& found) const {
  const std::size_t literal = scanner.first_of(text, from, required_.front(), found);
  if (literal == std::string_view::npos) return std::nullopt;
  std::size_t start = literal - std::min(literal - from, lead_);
  while (start > from && in_lead_run_[static_cast<unsigned char>(text[start - 1])]) --start;
  return Start{literal, start};
}

bool RedactionRule::find(std::string_view text, std::size_t from, const LiteralScanner& scanner,
                         const FoundLiterals& found, re2::StringPiece& match) const {
  while (from < text.size()) {
    const auto next = search_start(text, from, scanner, found);
    if (!next) return false;
    for (std::size_t at = next->start; at <= next->literal; ++at) {
      if (may_begin_[static_cast<unsigned char>(text[at])] &&
          pattern_.Match(text, at, text.size(), RE2::ANCHOR_START, &match, 1))
        return true;
    }
    // No match begins at or before this literal: the next one begins after it.
    from = next->literal + 1;
  }
  return false;
}

void RedactionRule::apply(std::string& text, const LiteralScanner& scanner, FoundLiterals& found) const {
  // The new text is built here and swapped in, so each thread reuses one buffer for every rule.
  thread_local std::string out;
  re2::StringPiece match;
  std::size_t at = 0;
  // Where the new text differs from the old one: from the first match to the last replacement.
  std::size_t changed_from = std::string::npos;
  std::size_t changed_to = 0;
  while (at <= text.size() && find(text, at, scanner, found, match)) {
    auto begin = static_cast<std::size_t>(match.data() - text.data());
    if (changed_from == std::string::npos) {
      out.clear();
      changed_from = begin;
    }
    std::string_view whole(match.data(), match.size());
    out.append(text, at, begin - at);
    out.append(whole.substr(0, kept_length(whole)));
    out.append(replacement_);
    at = begin + match.size();
    if (match.empty()) {
      // Never loop on an empty match: copy one byte and go on.
      if (at < text.size()) out += text[at];
      ++at;
    }
    changed_to = out.size();
  }
  if (changed_from == std::string::npos) return;
  if (at < text.size()) out.append(text, at);
  text.swap(out);
  // Literals can only have appeared where the text changed; the rest keeps its literals, and any
  // that a replacement removed stay counted.
  scanner.rescan_changed(text, changed_from, changed_to, found);
}

RedactionRules::RedactionRules(std::initializer_list<RuleDefinition> definitions) {
  for (const RuleDefinition& definition : definitions)
    rules_.push_back(std::make_unique<RedactionRule>(definition, scanner_));
}

void RedactionRules::apply(std::string& text) const {
  FoundLiterals found = scanner_.scan(text);
  for (const auto& rule : rules_) {
    if (rule->may_match(found.set)) rule->apply(text, scanner_, found);
  }
}

// The slash and the drive letters that begin user folders.
constexpr std::string_view kFolderStarts = "/ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// The characters that may stand in a key name before its secret-looking word, and in the local
// part of an e-mail address.
constexpr std::string_view kKeyNameRun = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.-";
constexpr std::string_view kEmailLocalRun =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._%+-";

const RedactionRules& redaction_rules() {
  static const RedactionRules rules{
      // Query and fragment of web addresses.
      {R"re(((?:https?|wss?)://[^\s\x22'<>?#]+)[?#][^\s\x22'<>]*)re",
       KeptPrefix::UpToQueryMark,
       "",
       {{"://"}},
       5,
       {},
       "hw"},
      // The credential after an authorization scheme word.
      {R"re((?i)\b(bearer|basic)\s+[A-Za-z0-9._~+/=-]+)re",
       KeptPrefix::UpToSpace,
       " <redacted>",
       {{"bearer", "basic"}}},
      // Signed JSON web tokens.
      {R"re(eyJ[A-Za-z0-9_-]{4,}\.[A-Za-z0-9_-]{4,}\.[A-Za-z0-9_-]*)re",
       KeptPrefix::None,
       "<token>",
       {{"eyj"}}},
      // Credential-carrying headers, to the end of the line.
      {R"re((?i)\b((?:proxy-)?authorization|(?:set-)?cookie)(\s*:\s*)[^\r\n]*)re",
       KeptPrefix::ThroughSeparator,
       "<redacted>",
       {{"authorization", "cookie"}, {":"}},
       6,
       {},
       "pPaAsScC"},
      // The value after a secret-looking key.
      {R"re((?i)\b([A-Za-z0-9_.-]*(?:secret|token|passw(?:or)?d|passphrase|credential|authorization|cookie|api[_-]?key)[A-Za-z0-9_.-]*|[A-Za-z0-9_.-]*(?:key|session|signature))(["']?\s*[:=]\s*)("[^"]*"|'[^']*'|[^\s,;&}]+))re",
       KeptPrefix::ThroughSeparator,
       "<redacted>",
       {{"secret", "token", "passw", "passphrase", "credential", "authorization", "cookie", "key", "session",
         "signature"},
        {":", "="}},
       0,
       kKeyNameRun},
      // E-mail addresses.
      {R"re([A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,})re",
       KeptPrefix::None,
       "<email>",
       {{"@"}},
       0,
       kEmailLocalRun},
      // The user-name part of user folders (macOS, Linux, Windows).
      {R"re((?i)(/Users/|/home/|[A-Z]:\\Users\\|[A-Z]:/Users/)[^/\\\s\x22']+)re",
       KeptPrefix::ThroughLastSlash,
       "<user>",
       {{"users", "/home/"}},
       3,
       {},
       kFolderStarts},
      // Account identifiers.
      {R"re(\b(?:usr|player|acct|account)_[0-9A-Za-z]{10,}\b)re",
       KeptPrefix::None,
       "<account>",
       {{"usr_", "player_", "acct_", "account_"}}},
  };
  return rules;
}

}  // namespace orlume::diagnostics
