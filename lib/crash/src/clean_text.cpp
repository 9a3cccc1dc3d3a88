#include <re2/re2.h>

#include "orlume/crash/scrub.hpp"

namespace orlume::crash {
namespace {

// RE2's \w and \s are ASCII only; reports hold names in any script, so the classes are Unicode.
std::string unicode_classes(std::string_view pattern) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '\\' && i + 1 < pattern.size()) {
      const char next = pattern[i + 1];
      if (next == 'w') {
        out += R"(\pL\pM\p{Nd}\p{Nl}\p{Pc})";
        ++i;
        continue;
      }
      if (next == 's') {
        out += R"(\t\n\x0B\f\r\x{85}\p{Z})";
        ++i;
        continue;
      }
      out += pattern.substr(i, 2);
      ++i;
      continue;
    }
    out += pattern[i];
  }
  return out;
}

// Every \w and \s in our patterns sits inside a bracket expression, so the expansion stays one class.
struct Patterns {
  RE2 users{unicode_classes(clean_text_patterns::USERS)};
  RE2 email{unicode_classes(clean_text_patterns::EMAIL)};
  RE2 url{unicode_classes(clean_text_patterns::URL)};
};

const Patterns& patterns() {
  static const Patterns compiled;
  return compiled;
}

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start);
    out += to;
    start = at + from.size();
  }
  if (start == 0) return;
  out.append(text, start);
  text = std::move(out);
}

}  // namespace

std::string clean_text(std::string_view text, const std::optional<std::string>& home) {
  std::string out(text);
  if (home && home->size() >= 2) replace_all(out, *home, "~");
  const Patterns& p = patterns();
  RE2::GlobalReplace(&out, p.users, R"(\1~)");
  RE2::GlobalReplace(&out, p.email, "[email]");
  RE2::GlobalReplace(&out, p.url, R"(\1)");
  return out;
}

}  // namespace orlume::crash
