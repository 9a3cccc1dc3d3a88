// A table of records read and written back by `orlume-probe record`, exactly as the system reads
// them at its boundaries: each case names the record, the text given and the probe's answer line.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/testing/programs.hpp"

namespace orlume::testing {

struct RecordCase {
  const char* why;
  const char* record;
  std::string input;
  std::string out;  // the probe's line without its newline
};

// One probe run answers the whole table (`record --batch`), each answer framed by its length.
inline void expect_record_cases(const std::vector<RecordCase>& cases) {
  std::string batch;
  for (const RecordCase& c : cases)
    batch += std::string(c.record) + " " + std::to_string(c.input.size()) + "\n" + c.input;
  const auto run = probe({"record", "--batch"}, batch);
  ASSERT_EQ(run.status, 0) << run.out;
  std::string_view rest = run.out;
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.why);
    const auto line_end = rest.find('\n');
    ASSERT_NE(line_end, std::string_view::npos) << "no answer for this case";
    std::size_t size = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + line_end, size);
    ASSERT_TRUE(error == std::errc{} && end == rest.data() + line_end && line_end + 1 + size < rest.size())
        << "the answer's length is unreadable";
    EXPECT_EQ(rest.substr(line_end + 1, size), c.out) << c.input;
    rest.remove_prefix(line_end + 1 + size + 1);
  }
  EXPECT_TRUE(rest.empty()) << "answers left over: " << rest;
}

}  // namespace orlume::testing
