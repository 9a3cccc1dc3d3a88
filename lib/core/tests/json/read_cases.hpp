#pragma once
// A table row for the reader: input text and either the record written back or the error text.

#include <gtest/gtest.h>

#include <string>

#include "orlume/core/json/record.hpp"

namespace orlume::json::testing {

struct ReadCase {
  const char* why;
  std::string input;
  std::string expected;  // the record written back in its text form, or the reader's error text
};

template <typename T>
void expect_reads(const ReadCase& c) {
  SCOPED_TRACE(std::string(c.why) + ": " + c.input);
  Result<T, ReadError> item = read_text<T>(c.input);
  if (!item) {
    EXPECT_EQ(item.error().text, c.expected);
    return;
  }
  Result<std::string, WriteError> written = write(*item);
  ASSERT_TRUE(written.has_value()) << written.error().text;
  EXPECT_EQ(*written, c.expected);
}

template <typename T, std::size_t N>
void expect_reads(const ReadCase (&cases)[N]) {
  for (const ReadCase& c : cases) expect_reads<T>(c);
}

}  // namespace orlume::json::testing
