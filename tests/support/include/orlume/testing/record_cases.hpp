// A table of records read and written back by `orlume-probe record`, exactly as the system reads
// them at its boundaries: each case names the record, the text given and the probe's answer line.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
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

// One probe run answers the whole table (`record --batch`), each answer framed by its length: the
// answers in the order of the cases, without their newlines.
inline std::vector<std::string> record_answers(const std::vector<RecordCase>& cases) {
  leave_seeds(cases);
  std::string batch;
  for (const RecordCase& c : cases)
    batch += std::string(c.record) + " " + std::to_string(c.input.size()) + "\n" + c.input;
  const auto run = probe({"record", "--batch"}, batch);
  EXPECT_EQ(run.status, 0) << run.out;
  std::vector<std::string> answers;
  std::string_view rest = run.out;
  while (!rest.empty()) {
    const auto line_end = rest.find('\n');
    std::size_t size = 0;
    const auto [end, error] =
        std::from_chars(rest.data(), rest.data() + std::min(line_end, rest.size()), size);
    if (line_end == std::string_view::npos || error != std::errc{} || end != rest.data() + line_end ||
        line_end + 1 + size >= rest.size()) {
      ADD_FAILURE() << "an answer's length is unreadable: " << rest;
      break;
    }
    answers.emplace_back(rest.substr(line_end + 1, size));
    rest.remove_prefix(line_end + 1 + size + 1);
  }
  EXPECT_EQ(answers.size(), cases.size()) << "one answer per case";
  return answers;
}

inline void expect_record_cases(const std::vector<RecordCase>& cases) {
  const std::vector<std::string> answers = record_answers(cases);
  for (std::size_t i = 0; i < cases.size() && i < answers.size(); ++i)
    EXPECT_EQ(answers[i], cases[i].out) << cases[i].why << "\n" << cases[i].input;
}

}  // namespace orlume::testing
