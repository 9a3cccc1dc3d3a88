#include "orlume/checkout_presenter/grapheme.hpp"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

namespace orlume::checkout_presenter {

// ICU's character break iterator follows the extended grapheme cluster rules of its Unicode version.
std::size_t grapheme_count(std::string_view utf8, std::size_t stop_after) {
  if (utf8.empty()) return 0;
  UErrorCode status = U_ZERO_ERROR;
  UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
  UBreakIterator* breaks = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
  if (U_SUCCESS(status)) ubrk_setUText(breaks, text, &status);
  std::size_t count = 0;
  if (U_SUCCESS(status)) {
    ubrk_first(breaks);
    while (count <= stop_after && ubrk_next(breaks) != UBRK_DONE) ++count;
  } else {
    count = stop_after + 1;  // unreadable text counts as too long
  }
  ubrk_close(breaks);
  utext_close(text);
  return count;
}

}  // namespace orlume::checkout_presenter
