/*
 * Drives a size-limited log sink through real files in a temporary folder and reads the folder
 * back. The fixture names the files, and `prepare` lays out a current file of a chosen size with
 * marked older ones; a test then appends lines and checks which content ended up under which
 * number. The last two tests write thousands of numbered lines and join the files oldest first, so
 * a lost, doubled or misplaced line shows as a difference. Files are written after the sink is
 * built, so it has to measure an existing file when it appends.
 */
#include "orlume/diagnostics/sink.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/diagnostics/files.hpp"
#include "orlume/testing/files.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::diagnostics {
namespace {

using orlume::testing::mode_of;
using orlume::testing::read_file;
using orlume::testing::TempDir;
using orlume::testing::write_file;

class SinkTest : public ::testing::Test {
 protected:
  std::filesystem::path file(unsigned n) const { return file_path(temp_.path(), "c", n); }
  // Fills "c.log" with `bytes` bytes and the older files with their own names.
  void prepare(std::size_t bytes) {
    write_file(file(0), std::string(bytes, 'x'));
    for (unsigned n = 1; n <= kOlderFiles; ++n) write_file(file(n), fmt::format("old {}\n", n));
  }

  // Declared before sink_, which needs its path at construction and is destroyed first, while the
  // folder still exists.
  TempDir temp_;
  Sink sink_{temp_.path(), "c"};
};

TEST_F(SinkTest, FileNamesFollowTheComponent) {
  EXPECT_EQ(file_path("/d", "app", 0), "/d/app.log");
  EXPECT_EQ(file_path("/d", "helper", 3), "/d/helper.3.log");
  EXPECT_EQ(directory("/base"), "/base/diagnostics");
}

TEST_F(SinkTest, ALineThatWouldPassTheLimitRotatesFirst) {
  prepare(1'048'000);
  std::string line(599, 'n');  // 600 bytes with its newline: 1,048,600 would pass 1 MiB
  sink_.append(line);
  // Read while the sink is still open, so the line must have reached the file by the time append
  // returns.
  EXPECT_EQ(read_file(file(0)), line + "\n");
  EXPECT_EQ(read_file(file(1)), std::string(1'048'000, 'x'));
  EXPECT_EQ(read_file(file(2)), "old 1\n");
  EXPECT_EQ(read_file(file(3)), "old 2\n");
  // "old 3" takes the last number, so "old 4" is gone.
  EXPECT_EQ(read_file(file(4)), "old 3\n");
  EXPECT_FALSE(std::filesystem::exists(file(5)));
  EXPECT_EQ(sink_.size(), 600u);
}

TEST_F(SinkTest, AFileThatReachesExactlyTheLimitStaysUntilTheNextLine) {
  // 1,047,976 bytes plus 600 make exactly 1,048,576, which still fits; the five bytes of "next\n"
  // no longer do.
  prepare(kRotateBytes - 600);
  sink_.append(std::string(599, 'n'));
  EXPECT_EQ(std::filesystem::file_size(file(0)), kRotateBytes);
  EXPECT_EQ(read_file(file(1)), "old 1\n");
  sink_.append("next");
  EXPECT_EQ(read_file(file(0)), "next\n");
  EXPECT_EQ(std::filesystem::file_size(file(1)), kRotateBytes);
}

TEST_F(SinkTest, AnExistingFileIsAppendedToAndCounted) {
  write_file(file(0), "earlier run\n");
  sink_.append("this run");
  EXPECT_EQ(read_file(file(0)), "earlier run\nthis run\n");
  EXPECT_EQ(sink_.size(), 21u);
}

TEST_F(SinkTest, AMissingOlderFileLeavesAGap) {
  prepare(kRotateBytes);
  std::filesystem::remove(file(2));
  // The current file is full, so this line rotates. "old 3" moves to 4 and nothing refills 3,
  // because 2 was missing.
  sink_.append("line");
  EXPECT_EQ(read_file(file(2)), "old 1\n");
  EXPECT_FALSE(std::filesystem::exists(file(3)));
  EXPECT_EQ(read_file(file(4)), "old 3\n");
}

TEST_F(SinkTest, NewLogFilesAreOwnerOnly) {
  sink_.append("line");
  EXPECT_EQ(mode_of(file(0)), 0600u);
}

TEST_F(SinkTest, AFailedOpenLosesTheLineAndTheNextLineTriesAgain) {
  Sink sink(temp_.path() / "missing", "c");
  sink.append("lost");
  EXPECT_FALSE(sink.is_open());
  std::filesystem::create_directory(temp_.path() / "missing");
  sink.append("kept");
  EXPECT_EQ(read_file(file_path(temp_.path() / "missing", "c", 0)), "kept\n");
}

// Lines of 1,000 bytes numbered from 0: 1,048 fit in one file.
std::string numbered_line(int n) {
  std::string line = fmt::format("{:06} ", n);
  // 999 bytes leave room for the newline that append adds.
  line.resize(999, '.');
  return line;
}

std::string all_files_oldest_first(const std::filesystem::path& dir) {
  std::string content;
  for (const auto& path : files_oldest_first(dir, "c")) content += read_file(path);
  return content;
}

// 5,000 lines fill four files with 1,048 each and leave 808 in the current one.
TEST_F(SinkTest, NothingIsLostWithinFiveFiles) {
  std::string expected;
  for (int n = 0; n < 5000; ++n) {
    sink_.append(numbered_line(n));
    expected += numbered_line(n) + "\n";
  }
  EXPECT_EQ(files_oldest_first(temp_.path(), "c").size(), 5u);
  EXPECT_EQ(all_files_oldest_first(temp_.path()), expected);
}

TEST_F(SinkTest, BeyondFiveFilesTheOldestIsDropped) {
  std::string expected;
  for (int n = 0; n < 7000; ++n) {
    sink_.append(numbered_line(n));
    expected += numbered_line(n) + "\n";
  }
  std::string kept = all_files_oldest_first(temp_.path());
  EXPECT_EQ(files_oldest_first(temp_.path(), "c").size(), 5u);
  // A suffix has no holes. An empty string would pass too, which the size checks below rule out.
  EXPECT_TRUE(expected.ends_with(kept));
  EXPECT_EQ(kept.find(numbered_line(0)), std::string::npos);
  for (unsigned n = 0; n <= kOlderFiles; ++n) EXPECT_LE(std::filesystem::file_size(file(n)), kRotateBytes);
  // Every file that was rotated away was full: no more than one line short of the limit.
  for (unsigned n = 1; n <= kOlderFiles; ++n)
    EXPECT_GT(std::filesystem::file_size(file(n)), kRotateBytes - 1000);
}

}  // namespace
}  // namespace orlume::diagnostics
