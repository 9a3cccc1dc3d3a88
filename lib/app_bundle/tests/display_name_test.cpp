/*
 * Exercises adopt_display_name on bundles laid out in a temporary folder, partly with the real
 * rename and partly with a replacement passed as its third argument. The answer has two layers: an
 * error when the rename failed, otherwise an optional that holds the executable's new path, or
 * nothing when no rename was due. The tests therefore check the outer result before they look into
 * the inner one. The last test needs a process that file permissions bind, which takes a forked
 * child when the run is by root.
 */
#include "orlume/app_bundle/display_name.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "orlume/testing/temp_dir.hpp"

namespace orlume::app_bundle {
namespace {

constexpr environment::Environment kProduction = environment::Environment::Production;
constexpr environment::Environment kStaging = environment::Environment::Staging;

namespace fs = std::filesystem;

// A temporary folder standing in for /Applications, removed afterwards.
class Applications : public ::testing::Test {
 protected:
  // Lays out "<name>/Contents/MacOS/Orlume" and answers the executable's path.
  fs::path install(const std::string& name) const {
    const fs::path macos = root_ / name / "Contents" / "MacOS";
    fs::create_directories(macos);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is answered.
    std::ofstream(macos / "Orlume") << "#!/bin/sh\n";
    return macos / "Orlume";
  }

  // Must stay declared before root_, which is bound to the path held by this object; members are
  // initialised in order of declaration.
  orlume::testing::TempDir temp_;
  const fs::path& root_ = temp_.path();
};

TEST_F(Applications, RenamesABundleUnderTheDataNameToTheDisplayName) {
  const fs::path executable = install("Orlume.app");

  const auto moved = adopt_display_name(executable, kProduction);

  ASSERT_TRUE(moved.has_value());
  ASSERT_TRUE(moved->has_value());
  // The first dereference takes the optional out of the result, the second the path out of the
  // optional.
  EXPECT_EQ(**moved, root_ / "Orlume Games.app" / "Contents" / "MacOS" / "Orlume");
  EXPECT_TRUE(fs::is_regular_file(**moved));
  EXPECT_FALSE(fs::exists(root_ / "Orlume.app"));
}

// Each environment has its own pair of names. In staging "Orlume Staging.app" becomes "Orlume
// Games Staging.app", and a production bundle beside it is not due.
TEST_F(Applications, RenamesTheStagingBundleAndLeavesTheProductionNameAloneInStaging) {
  const fs::path staging_executable = install("Orlume Staging.app");
  const fs::path production_executable = install("Orlume.app");

  const auto moved = adopt_display_name(staging_executable, kStaging);
  const auto untouched = adopt_display_name(production_executable, kStaging);

  ASSERT_TRUE(moved.has_value() && moved->has_value());
  EXPECT_EQ(**moved, root_ / "Orlume Games Staging.app" / "Contents" / "MacOS" / "Orlume");
  ASSERT_TRUE(untouched.has_value());
  EXPECT_FALSE(untouched->has_value());
  EXPECT_TRUE(fs::is_regular_file(production_executable));
}

// Whatever occupies the target name counts as taken, even a link that leads nowhere. Following the
// dangling link would report the name as free, so the link itself has to be noticed.
TEST_F(Applications, LeavesEverythingAloneWhenTheDisplayNameIsTaken) {
  const fs::path executable = install("Orlume.app");
  const fs::path target = root_ / "Orlume Games.app";
  struct Occupant {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*place)(const fs::path&);
  };
  const Occupant occupants[] = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a plain file", [](const fs::path& p) { std::ofstream(p) << "x"; }},
      {"a dangling symbolic link", [](const fs::path& p) { fs::create_symlink("nowhere", p); }},
      {"a link to the bundle itself", [](const fs::path& p) { fs::create_symlink("Orlume.app", p); }},
  };
  for (const auto& occupant : occupants) {
    occupant.place(target);
    int renames = 0;
    // Reports success without touching the disk, so a wrongly attempted rename shows up both in
    // the count and in the answer.
    const Rename counting = [&](const fs::path&, const fs::path&) -> IoResult<void> {
      ++renames;
      return {};
    };

    const auto moved = adopt_display_name(executable, kProduction, counting);

    ASSERT_TRUE(moved.has_value()) << occupant.what;
    EXPECT_FALSE(moved->has_value()) << occupant.what;
    EXPECT_EQ(renames, 0) << occupant.what;
    EXPECT_TRUE(fs::is_regular_file(executable)) << occupant.what;
    // Frees the name for the next occupant. The folder is empty, and for a link only the link is
    // removed, so the bundle it points to stays.
    fs::remove(target);
  }
}

TEST_F(Applications, AnswersNothingForBundlesThatAreNotDue) {
  // In turn: already under the display name, two spellings that differ only in case, the staging
  // name asked about in production, and an unrelated bundle.
  const char* const names[] = {"Orlume Games.app", "orlume.app", "Orlume.APP", "Orlume Staging.app",
                               "Other.app"};
  for (const char* name : names) {
    const fs::path executable = install(name);
    const auto moved = adopt_display_name(executable, kProduction, [](const fs::path&, const fs::path&) {
      ADD_FAILURE() << "no rename was due";
      return IoResult<void>{};
    });
    ASSERT_TRUE(moved.has_value()) << name;
    EXPECT_FALSE(moved->has_value()) << name;
    EXPECT_TRUE(fs::is_regular_file(executable)) << name;
  }
}

// Having no bundle is an ordinary empty answer, not an error. The executable itself is never
// created here.
TEST_F(Applications, AnswersNothingOutsideABundle) {
  const fs::path bin = root_ / "bin";
  fs::create_directories(bin);

  const auto moved = adopt_display_name(bin / "Orlume", kProduction);

  ASSERT_TRUE(moved.has_value());
  EXPECT_FALSE(moved->has_value());
}

TEST_F(Applications, HandsTheRenameTheBundleAndItsSibling) {
  const fs::path executable = install("Orlume.app");
  std::vector<std::pair<fs::path, fs::path>> calls;
  // Moves nothing, so the path expected below must be worked out from the new bundle name rather
  // than found on disk.
  const Rename recording = [&](const fs::path& from, const fs::path& to) -> IoResult<void> {
    calls.emplace_back(from, to);
    return {};
  };

  const auto moved = adopt_display_name(executable, kProduction, recording);

  // Guards the indexing below, which would be out of range without a recorded call.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, root_ / "Orlume.app");
  EXPECT_EQ(calls[0].second, root_ / "Orlume Games.app");
  ASSERT_TRUE(moved.has_value() && moved->has_value());
  EXPECT_EQ(**moved, root_ / "Orlume Games.app" / "Contents" / "MacOS" / "Orlume");
}

// The error must come back equal in full, not just in kind, and a failed rename must not leave a
// path in the answer.
TEST_F(Applications, AnswersTheRenameErrorUnchangedAndKeepsTheBundleName) {
  const fs::path executable = install("Orlume.app");
  const IoError refused{IoErrorKind::PermissionDenied, "Permission denied"};

  const auto moved =
      adopt_display_name(executable, kProduction,
                         [&](const fs::path&, const fs::path&) -> IoResult<void> { return fail(refused); });

  ASSERT_FALSE(moved.has_value());
  EXPECT_EQ(moved.error(), refused);
  EXPECT_TRUE(fs::is_regular_file(executable));
  EXPECT_FALSE(fs::exists(root_ / "Orlume Games.app"));
}

// Calls rename_folder directly with a source that does not exist, to check how a system failure is
// turned into an error kind.
TEST_F(Applications, TheRealRenameReportsTheSystemError) {
  const auto renamed = rename_folder(root_ / "missing.app", root_ / "other.app");

  ASSERT_FALSE(renamed.has_value());
  EXPECT_EQ(renamed.error().kind, IoErrorKind::NotFound);
}

// The superuser may rename anywhere, so a test run as root asks an unprivileged child process.
// Answers the error kind of the rename, or -1 when the rename succeeded or was not tried.
int rename_kind_without_privileges(const fs::path& owned_tree, const fs::path& executable) {
  constexpr uid_t nobody = 65534;
  if (::geteuid() != 0) {
    const auto moved = adopt_display_name(executable, kProduction);
    return moved ? -1 : static_cast<int>(moved.error().kind);
  }
  // The folder's mode grants rights to its owner only, so the child's user must own the tree.
  // Otherwise it could not even look inside, and the refusal would not come from the missing write
  // permission. lchown changes a link itself instead of its target.
  for (const auto& entry : fs::recursive_directory_iterator(owned_tree))
    if (::lchown(entry.path().c_str(), nobody, nobody) != 0) return -1;
  if (::chown(owned_tree.c_str(), nobody, nobody) != 0) return -1;
  const pid_t child = ::fork();
  // The child leaves through _exit on both paths; returning would run the rest of the tests a
  // second time. Its exit status carries the error kind, with 254 for a rename that did not fail
  // and 255 for privileges that could not be dropped.
  if (child == 0) {
    // The group goes first, because after setuid the process no longer has the right to change it.
    if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(255);
    const auto moved = adopt_display_name(executable, kProduction);
    ::_exit(moved ? 254 : static_cast<int>(moved.error().kind));
  }
  int status = 0;
  // A failed fork is caught before waitpid, which would otherwise be asked to wait for child -1,
  // meaning any child.
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  const int code = WEXITSTATUS(status);
  return code >= 254 ? -1 : code;
}

TEST_F(Applications, TheRealRenameIsRefusedInAFolderWithoutWritePermission) {
  const fs::path executable = install("Orlume.app");
  // Reading and searching stay allowed so the bundle can be found, but renaming an entry needs
  // write permission on the folder that holds it.
  fs::permissions(root_, fs::perms::owner_read | fs::perms::owner_exec);

  const int kind = rename_kind_without_privileges(root_, executable);

  // Gives write permission back so that the temporary folder can be emptied and removed.
  fs::permissions(root_, fs::perms::owner_all);
  EXPECT_EQ(kind, static_cast<int>(IoErrorKind::PermissionDenied));
  EXPECT_TRUE(fs::is_regular_file(executable));
  EXPECT_FALSE(fs::exists(root_ / "Orlume Games.app"));
}

}  // namespace
}  // namespace orlume::app_bundle
