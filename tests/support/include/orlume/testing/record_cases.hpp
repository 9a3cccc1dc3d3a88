// A table of records read and written back by `orlume-probe record`, exactly as the system reads
// them at its boundaries: each case names the record, the text given and the probe's answer line.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/testing/programs.hpp"

namespace orlume::testing {

struct RecordCase {
  const char* why;
  const char* record;
  std::string input;
  std::string out;  // the probe's line without its newline
};

inline void expect_record_cases(const std::vector<RecordCase>& cases) {
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.why);
    const auto run = probe({"record", c.record}, c.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out + "\n") << c.input;
  }
}

}  // namespace orlume::testing
