/*
 * Turns a prompt into the address of the create page in one pass of checks: decode to characters,
 * trim, limit the length, refuse control characters, then encode into the query. Decoding keeps
 * the byte range of every character, so the trimmed prompt can be cut from the original text
 * without encoding it again. Any failed step ends in an empty optional.
 */
#include "orlume/assistant/engine_create.hpp"

#include <array>
#include <vector>

#include "orlume/core/url.hpp"

namespace orlume::auth::assistant {

namespace {

// Counts code points after trimming, not bytes, so a prompt of this length may take up to 32,000
// bytes.
constexpr std::size_t kMaxPromptCharacters = 8000;

// One decoded character and where its bytes are.
struct Character {
  char32_t code = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The characters of UTF-8 text; none when a sequence is malformed, overlong or a surrogate.
std::optional<std::vector<Character>> decode(std::string_view text) {
  std::vector<Character> characters;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // A stray continuation byte such as 0x80 gets length 0 and is refused here; the second test
    // keeps the reads below inside the text.
    if (length == 0 || i + length > text.size()) return std::nullopt;
    // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F and 0x07 for lengths 2 to 4.
    // For the bytes C3 A9, 0xC3 gives 3, and 3 << 6 | 0x29 is 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      code = (code << 6) | (next & 0x3F);
    }
    // Indexed by length, the least code that needs that many bytes. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    characters.push_back(Character{code, i, i + length});
    i += length;
  }
  return characters;
}

// The Unicode White_Space property.
bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Control characters a prompt may not carry out of the application; a line feed is text.
bool is_refused_control(char32_t c) {
  return (c < 0x20 && c != '\n') || (c >= 0x7F && c <= 0x9F);
}

// The page's address with the query holding only prompt=..., before any fragment.
std::optional<std::string> with_prompt(std::string_view create_page, std::string_view prompt) {
  auto parsed = url::Url::parse(create_page);
  if (!parsed) return std::nullopt;
  std::string address = parsed->href();
  // The fragment stands last in the address, so it must be cut before the query. The extra 1 is
  // the "#", and in the next line the "?".
  if (const auto fragment = parsed->fragment()) address.resize(address.size() - fragment->size() - 1);
  if (const auto query = parsed->query()) address.resize(address.size() - query->size() - 1);
  return address + "?" +
         url::form_urlencoded_serialize(
             std::array{url::FormPair{std::string("prompt"), std::string(prompt)}});
}

}  // namespace

std::optional<std::string> engine_create_url(std::string_view prompt, std::string_view create_page) {
  auto characters = decode(prompt);
  if (!characters) return std::nullopt;
  std::size_t first = 0;
  std::size_t last = characters->size();
  while (first < last && is_white_space((*characters)[first].code)) ++first;
  while (last > first && is_white_space((*characters)[last - 1].code)) --last;
  if (last - first > kMaxPromptCharacters) return std::nullopt;
  // Only the kept characters are checked: a tab at either end was trimmed as white space, while
  // one in the middle refuses the prompt.
  for (std::size_t i = first; i < last; ++i) {
    if (is_refused_control((*characters)[i].code)) return std::nullopt;
  }
  // An empty or all-blank prompt gives the address back as it was passed, without parsing it.
  if (first == last) return std::string(create_page);
  const std::size_t begin = (*characters)[first].begin;
  return with_prompt(create_page, prompt.substr(begin, (*characters)[last - 1].end - begin));
}

}  // namespace orlume::auth::assistant
