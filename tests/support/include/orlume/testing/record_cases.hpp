// A table of records read and written back by `orlume-probe record`, exactly as the system reads
// them at its boundaries: each case names the record, the text given and the probe's answer line.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>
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

// With ORLUME_RECORD_SEEDS naming a folder, each case's document is also left there as
// "<record>\n<document>", one file per case, for fuzz/registered_records/seed.sh to turn into seeds.
inline void leave_seeds(const std::vector<RecordCase>& cases) {
  const char* folder = std::getenv("ORLUME_RECORD_SEEDS");
  if (folder == nullptr || *folder == '\0') return;
  for (const RecordCase& c : cases) {
    const std::string text = std::string(c.record) + "\n" + c.input;
    const std::string name = std::string(folder) + "/" + std::to_string(std::hash<std::string>{}(text));
    std::ofstream(name, std::ios::binary) << text;
  }
}

// One probe run answers the whole table (`record --batch`), each answer framed by its length.
inline void expect_record_cases(const std::vector<RecordCase>& cases) {
  leave_seeds(cases);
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
