// The engine's create page for a prompt an assistant reply offers: trimming, the length limit, the
// refused control characters and form encoding.

#include "orlume/assistant/engine_create.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orlume::auth::assistant {
namespace {

// Passed to the function as its base and used to build the expected results. The .invalid domain
// is reserved and never resolves.
constexpr std::string_view kCreatePage = "https://engine.orlume.invalid/create";

TEST(EngineCreateUrl, TrimsWhiteSpaceLimitsLengthAndRefusesControlCharacters) {
  const std::string page(kCreatePage);
  const std::string three_bytes = "\xE2\x82\xAC";  // U+20AC
  std::string euros;
  std::string euro_query;
  // Builds 8,000 characters that take 24,000 bytes, so the row using them shows that the limit
  // does not count bytes. Each one adds nine characters to the expected query, three per byte.
  for (int i = 0; i < 8000; ++i) {
    euros += three_bytes;
    euro_query += "%E2%82%AC";
  }
  // Trimming comes before the other checks: two spaces, 8,000 x and two more spaces make 8,004
  // characters yet are accepted, and U+0085 is dropped at an end but refused inside. Some literals
  // are split after an escape because \x takes every hex digit that follows, as in \x85 before b.
  struct Case {
    const char* why;
    std::string prompt;
    // Empty means the prompt is refused; a prompt with nothing left after trimming gives the bare
    // page instead.
    std::optional<std::string> result;
  } cases[] = {
      {"empty", "", page},
      {"only white space", " \t\r\n\xC2\x85\xE3\x80\x80", page},
      {"a space inside", "a b", page + "?prompt=a+b"},
      {"trimmed at both ends", "\t\r\n a b \n", page + "?prompt=a+b"},
      {"a line feed inside", "a\nb", page + "?prompt=a%0Ab"},
      {"a tab inside", "a\tb", std::nullopt},
      {"a carriage return inside", "a\rb", std::nullopt},
      {"U+0085 at an end is white space",
       "\xC2\x85"
       "a\xC2\x85",
       page + "?prompt=a"},
      {"U+0085 inside",
       "a\xC2\x85"
       "b",
       std::nullopt},
      {"DEL inside",
       "a\x7f"
       "b",
       std::nullopt},
      {"U+009F inside",
       "a\xC2\x9F"
       "b",
       std::nullopt},
      {"U+00A0 inside",
       "a\xC2\xA0"
       "b",
       page + "?prompt=a%C2%A0b"},
      {"reserved characters", "+&~", page + "?prompt=%2B%26%7E"},
      {"a four-byte character", "\xF0\x9F\x8E\xAE", page + "?prompt=%F0%9F%8E%AE"},
      {"8,000 characters", std::string(8000, 'x'), page + "?prompt=" + std::string(8000, 'x')},
      {"8,001 characters", std::string(8001, 'x'), std::nullopt},
      {"surrounding space does not count", "  " + std::string(8000, 'x') + "  ",
       page + "?prompt=" + std::string(8000, 'x')},
      {"8,000 three-byte characters", euros, page + "?prompt=" + euro_query},
      {"text that is not UTF-8",
       "a\xFF"
       "b",
       std::nullopt},
      {"a truncated sequence", "a\xE2\x82", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(engine_create_url(c.prompt, kCreatePage), c.result) << c.why;
}

}  // namespace
}  // namespace orlume::auth::assistant
