/*
 * Tests file writing against the real file system: contents, permission bits and the error kind of
 * each failure. Files live in a temporary folder made for each test, and the mode is read back
 * with stat.
 */
#include "orlume/core/file_io.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "orlume/core/process.hpp"
#include "orlume/testing/files.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume {
namespace {

namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
 protected:
  orlume::testing::TempDir temp_;
  // Refers into temp_, so it must stay declared after it.
  const fs::path& folder_ = temp_.path();
};

TEST_F(FileIo, WritesTheWholeFileWithItsModeReplacingWhatWasThere) {
  const auto file = folder_ / "entry";
  ASSERT_TRUE(write_file(file, std::string(100'000, 'a'), 0644));
  // Much shorter than the 100,000 bytes before it, so any of the old contents left behind would
  // show. No mode is passed, yet the file keeps 0644.
  ASSERT_TRUE(write_file(file, "short"));
  EXPECT_EQ(orlume::testing::read_file(file), "short");
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u) << "an existing file keeps its mode";
  ASSERT_TRUE(write_file(folder_ / "fresh", ""));
  ASSERT_EQ(::stat((folder_ / "fresh").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FileIo, FailuresCarryTheKindOfTheSystemsAnswer) {
  // /dev/full can be opened but refuses the write for lack of space, so that row tests a failure
  // after opening.
  struct Case {
    const char* why;
    fs::path path;
    IoErrorKind kind;
  } cases[] = {
      {"a missing folder", folder_ / "missing" / "file", IoErrorKind::NotFound},
      {"a folder in the way", folder_, IoErrorKind::Other},
      {"a full device", "/dev/full", IoErrorKind::Other},
  };
  for (const auto& c : cases) {
    auto written = write_file(c.path, "bytes");
    ASSERT_FALSE(written) << c.why;
    EXPECT_EQ(written.error().kind, c.kind) << c.why << ": " << describe(written.error());
    EXPECT_TRUE(written.error().text.has_value()) << c.why;
  }
}

TEST_F(FileIo, WriteAllFailsOnAClosedPipeAsABrokenPipe) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  ::close(ends[0]);
  // Without this the write below would raise SIGPIPE and end the test process before any error
  // could be checked.
  ASSERT_TRUE(ignore_sigpipe());
  auto written = write_all(ends[1], "bytes");
  ::close(ends[1]);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().kind, IoErrorKind::BrokenPipe);
}

}  // namespace
}  // namespace orlume
