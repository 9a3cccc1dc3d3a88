/*
 * Checks that with_query_pair adds one encoded pair to an address and gives nullopt for text that
 * is no URL.
 */
#include "orlume/native/links/destination_query.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orlume::native {
namespace {

TEST(WithQueryPair, AppendsAfterExistingPairsAndKeepsTheFragmentLast) {
  struct Case {
    const char* address;
    std::optional<std::string> result;
  } cases[] = {
      {"claude://claude.ai/new", "claude://claude.ai/new?q=a+b"},
      {"codex://new", "codex://new?q=a+b"},
      {"https://x.invalid/p?", "https://x.invalid/p?q=a+b"},
      {"https://x.invalid/p?mode=1", "https://x.invalid/p?mode=1&q=a+b"},
      {"https://x.invalid/p#top", "https://x.invalid/p?q=a+b#top"},
      {"https://x.invalid/p?m#", "https://x.invalid/p?m&q=a+b#"},
      {"not a url", std::nullopt},
      {"", std::nullopt},
  };
  // The space in "a b" is written as a plus. The separator depends on what is there: p gets ?,
  // p?mode=1 gets &, and p? gets none.
  for (const auto& c : cases) EXPECT_EQ(with_query_pair(c.address, "q", "a b"), c.result) << c.address;
}

}  // namespace
}  // namespace orlume::native
