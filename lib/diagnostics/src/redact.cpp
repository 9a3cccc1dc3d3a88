/*
 * Strips private data from a line by passing one string through four steps: home folder, pattern
 * rules, long opaque runs, length limit.
 */
#include "orlume/diagnostics/redact.hpp"

#include <algorithm>
#include <utility>

#include "redaction_rules.hpp"

namespace orlume::diagnostics {
namespace {

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  std::size_t at = text.find(from);
  if (at == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  std::size_t done = 0;
  // The search resumes after each match, so inserted text is never searched again; an empty `from`
  // would never advance.
  for (; at != std::string::npos; at = text.find(from, done)) {
    out.append(text, done, at - done).append(to);
    done = at + from.size();
  }
  out.append(text, done);
  return out;
}

}  // namespace

std::string replace_home(std::string text, const std::optional<std::string>& home) {
  // A home of "/" would turn every slash into "~", so anything under two bytes is ignored.
  if (!home || home->size() < 2) return text;
  text = replace_all(std::move(text), *home, "~");
  if (home->find('\\') == std::string::npos) return text;
  std::string slashed = *home;
  std::ranges::replace(slashed, '\\', '/');
  return replace_all(std::move(text), slashed, "~");
}

std::string apply_rules(std::string text) {
  redaction_rules().apply(text);
  return text;
}

std::string cut_to_limit(std::string text) {
  if (text.size() <= kMaxLineBytes) return text;
  std::size_t cut = kMaxLineBytes;
  // Back up over continuation bytes so the cut falls before a whole character.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  text += "\u2026";
  return text;
}

std::string redact(std::string line, const std::optional<std::string>& home) {
  std::string text = replace_home(std::move(line), home);
  text = apply_rules(std::move(text));
  text = redact_long_tokens(std::move(text));
  // Cutting comes last: an earlier cut could leave 20 characters of a 40-character token, too
  // short for the long-run check to replace.
  return cut_to_limit(std::move(text));
}

}  // namespace orlume::diagnostics
