/*
 * Runs validate_directory on directories, a link and a file made in a temporary folder, and
 * compares the errors it returns. The cases follow its order of checks: absolute path, status
 * lookup, file type, then permission bits and owner. Several set-ups satisfy the neighbouring
 * rules on purpose, so that a refusal points to the rule under test.
 */
#include "orlume/endpoint/validate.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "orlume/testing/temp_dir.hpp"

namespace orlume::endpoint {
namespace {

// Shared by the permission and ownership tests, because validate_directory gives the same error
// for both.
const IoError NOT_PRIVATE =
    io_error(IoErrorKind::PermissionDenied, "desktop directory must be private and owned");
const IoError NOT_REAL = io_error(IoErrorKind::Other, "desktop directory must be a real directory");

class ValidateDirectory : public ::testing::Test {
 protected:
  testing::TempDir temp;
};

TEST_F(ValidateDirectory, JudgesADirectoryByItsGroupAndOtherPermissionBits) {
  struct Case {
    mode_t mode;
    bool passes;
  };
  // A mode passes when mode & 0077 is zero: 04700 gives 0, 0710 gives 010. 0500 passes because the
  // owner's own bits are not judged.
  const Case cases[] = {
      {0700, true},  {01700, true},  // the sticky bit is not looked at
      {04700, true}, {0500, true},  {0710, false}, {0701, false}, {0750, false}, {0711, false}, {0777, false},
  };
  for (const auto& c : cases) {
    // to_string writes the mode in decimal (0700 gives "mode-448"); the name only has to differ
    // between cases.
    const auto dir = temp.make_dir("mode-" + std::to_string(c.mode), c.mode);
    auto result = validate_directory(dir);
    if (c.passes) {
      // The streamed text is evaluated only when the expectation fails, so error() is not called
      // on a successful result.
      EXPECT_TRUE(result.has_value()) << std::oct << c.mode << ": " << describe(result.error());
    } else {
      ASSERT_FALSE(result.has_value()) << std::oct << c.mode;
      EXPECT_EQ(result.error(), NOT_PRIVATE) << std::oct << c.mode;
    }
  }
}

TEST_F(ValidateDirectory, RefusesAPrivateDirectoryOwnedByAnotherUser) {
  const auto dir = temp.make_dir("foreign");
  // Giving a directory away normally needs root, so the test is skipped for ordinary users. A
  // group of -1 leaves the group unchanged.
  if (::chown(dir.c_str(), ::geteuid() + 12345, static_cast<gid_t>(-1)) != 0)
    GTEST_SKIP() << "cannot chown here";
  auto result = validate_directory(dir);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error(), NOT_PRIVATE);
}

TEST_F(ValidateDirectory, RefusesWhatIsNotARealDirectory) {
  const auto target = temp.make_dir("target");
  const auto link = temp.path() / "link";
  // The link leads to a real directory, so it would get past the type check if the final link were
  // followed.
  std::filesystem::create_directory_symlink(target, link);
  const auto file = temp.path() / "file";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // checked.
  std::ofstream(file) << "x";
  ::chmod(file.c_str(), 0600);

  for (const auto& path : {link, file}) {
    auto result = validate_directory(path);
    ASSERT_FALSE(result.has_value()) << path;
    EXPECT_EQ(result.error(), NOT_REAL) << path;
  }
}

TEST_F(ValidateDirectory, RefusesARelativePathBeforeLookingAtTheDisk) {
  const auto dir = temp.make_dir("relative");
  const auto previous = std::filesystem::current_path();
  // From here "relative" names an existing directory, so only the absolute-path rule can refuse it
  // with the expected error.
  std::filesystem::current_path(temp.path());
  auto result = validate_directory("relative");
  // The working directory belongs to the whole process. It is restored before the assertions,
  // since a failing ASSERT would return and leave later tests in this folder.
  std::filesystem::current_path(previous);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error(), io_error(IoErrorKind::Other, "desktop directory must be absolute"));
}

TEST_F(ValidateDirectory, PassesTheStatusLookupErrorOnAndCreatesNothing) {
  const auto missing = temp.path() / "missing";
  auto result = validate_directory(missing);
  ASSERT_FALSE(result.has_value());
  // lstat fails with ENOENT, which reaches the caller as NotFound and not as one of the directory
  // messages.
  EXPECT_EQ(result.error().kind, IoErrorKind::NotFound);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace orlume::endpoint
