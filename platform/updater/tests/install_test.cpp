// Replacing an install tree from a package, and starting the installed program.

#include "orlume/platform/updater/install.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "orlume/platform/updater/testing/loopback.hpp"

namespace orlume::platform::updater {
namespace {

namespace fs = std::filesystem;
namespace t = updater::testing;

// Keeps the install tree alone in folder_, while packages and records go to work_. Anything
// install leaves beside the tree therefore shows up in beside_tree.
class InstallTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // The blank in the name checks that paths reach tar as single arguments, not split into words.
    tree_ = folder_.path() / "Orlume Games.app";
    fs::create_directories(tree_ / "bin");
    t::write_file(tree_ / "bin" / "app", "old");
    // Absent from the packages, so it tells a replaced tree from one that was merely unpacked
    // over.
    t::write_file(tree_ / "stale-file", "only in the old tree");
  }
  std::string package(const std::vector<t::PackageFile>& files) {
    // The counter gives each package its own source folder and archive, so several packages in one
    // test do not mix their files.
    fs::path source = work_.path() / ("source" + std::to_string(++packages_));
    fs::create_directories(source);
    for (const auto& file : files) {
      fs::create_directories((source / file.path).parent_path());
      t::write_file(source / file.path, file.content);
      if (file.executable) fs::permissions(source / file.path, fs::perms::owner_exec, fs::perm_options::add);
    }
    fs::path archive = work_.path() / ("package" + std::to_string(packages_) + ".tar.gz");
    // EXPECT instead of ASSERT, because gtest's fatal assertions need a function that returns
    // void.
    EXPECT_TRUE(t::pack(source, archive));
    return t::read_file(archive);
  }
  // Nothing but the tree is left beside it.
  std::vector<std::string> beside_tree() const {
    std::vector<std::string> names;
    // The iterator lists hidden entries too, so a leftover staging folder, whose name starts with
    // a dot, would be found.
    for (const auto& entry : fs::directory_iterator(folder_.path())) names.push_back(entry.path().filename());
    return names;
  }

  t::TempFolder folder_;
  t::TempFolder work_;
  fs::path tree_;
  int packages_ = 0;
};

TEST_F(InstallTree, ReplacesTheWholeTreeAndLeavesNothingBesideIt) {
  auto outcome = install(package({{"bin/app", "new", true}, {"share/readme", "hello"}}), tree_);
  ASSERT_TRUE(outcome) << describe(outcome.error());
  EXPECT_EQ(t::read_file(tree_ / "bin" / "app"), "new");
  EXPECT_EQ(t::read_file(tree_ / "share" / "readme"), "hello");
  EXPECT_FALSE(fs::exists(tree_ / "stale-file"));
  // The execute bit has to survive both packing and unpacking, or the program could not be
  // relaunched.
  EXPECT_NE(fs::status(tree_ / "bin" / "app").permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_EQ(beside_tree(), std::vector<std::string>{"Orlume Games.app"});
}

TEST_F(InstallTree, CreatesTheTreeWhenItIsMissing) {
  // With no tree there is nothing to exchange, so install takes its plain rename path.
  fs::remove_all(tree_);
  ASSERT_TRUE(install(package({{"bin/app", "new", true}}), tree_));
  EXPECT_EQ(t::read_file(tree_ / "bin" / "app"), "new");
}

// The swap is install's last step, so a package that fails to unpack or holds no files leaves the
// tree untouched. The staging folder must be gone after a failure as well.
TEST_F(InstallTree, KeepsTheOldTreeWhenThePackageIsBad) {
  struct Case {
    std::string package;
    const char* reason;
  };
  const Case cases[] = {
      {"not a gzip archive", "garbage"},
      {package({{"bin/app", "new"}}).substr(0, 40), "a truncated archive"},
      {package({}), "an archive without files"},
  };
  for (const auto& c : cases) {
    auto outcome = install(c.package, tree_);
    ASSERT_FALSE(outcome) << c.reason;
    EXPECT_EQ(outcome.error().kind, ErrorKind::Install) << c.reason;
    EXPECT_EQ(t::read_file(tree_ / "bin" / "app"), "old") << c.reason;
    EXPECT_EQ(beside_tree(), std::vector<std::string>{"Orlume Games.app"}) << c.reason;
  }
}

TEST_F(InstallTree, RelaunchRunsTheInstalledProgramInPlaceOfTheCaller) {
  const auto marker = work_.path() / "relaunched";
  ASSERT_TRUE(install(package({{"bin/app", "#!/bin/sh\necho \"new $1\" > \"$2\"\n", true}}), tree_));
  // A successful relaunch replaces the calling process, so it runs in a child and the test itself
  // survives to look at the result.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    (void)relaunch(tree_ / "bin" / "app", {"--after-update", marker.string()});
    // Reached only if relaunch returned, which means the start failed. _exit ends the child
    // without running the test program's exit handlers, and 127 fails the status check below.
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The script writes its first argument to the file named by its second, which shows that the
  // arguments arrive in order.
  EXPECT_EQ(t::read_file(marker), "new --after-update\n");
}

// A descriptor the caller holds without close-on-exec (as a launcher may leave one): neither the
// unpacker nor the relaunched program gets it.
TEST_F(InstallTree, TheUnpackerAndTheRelaunchedProgramInheritNoDescriptorOfTheCaller) {
  constexpr int kHeld = 57;
  const auto record = work_.path() / "descriptors";
  // A shell line that looks for the descriptor in its own process and appends "held" or "free".
  // Appending matters, as the unpacker and the program write to the same record.
  const std::string check = "[ -e /proc/$$/fd/" + std::to_string(kHeld) + " ] && echo held >>'" +
                            record.string() + "' || echo free >>'" + record.string() + "'\n";
  // A tar first on the path that notes what it holds, then unpacks as the system's does.
  const auto bin = work_.path() / "bin";
  fs::create_directories(bin);
  const fs::path system_tar = fs::exists("/usr/bin/tar") ? "/usr/bin/tar" : "/bin/tar";
  // exec hands the unchanged arguments to the real tar, and its exit status becomes the one
  // install sees.
  t::write_file(bin / "tar", "#!/bin/sh\n" + check + "exec " + system_tar.string() + " \"$@\"\n");
  fs::permissions(bin / "tar", fs::perms::owner_all);
  // Built before PATH changes, so that whatever packing runs cannot pick up the wrapper and add a
  // line to the record.
  const std::string package_with_app = package({{"bin/app", "#!/bin/sh\n" + check, true}});
  t::ScopedVariable path("PATH", bin.string() + ":" + std::getenv("PATH"));
  const int file = ::open("/dev/null", O_RDONLY);
  // dup2 leaves close-on-exec off on the new descriptor, so an ordinary exec would pass it on;
  // "free" therefore has to come from the code under test.
  ASSERT_EQ(::dup2(file, kHeld), kHeld);
  ::close(file);

  ASSERT_TRUE(install(package_with_app, tree_));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    (void)relaunch(tree_ / "bin" / "app", {});
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ::close(kHeld);
  // A missing line would mean that one of the two did not run, so the exact text also proves that
  // the wrapper was used.
  EXPECT_EQ(t::read_file(record), "free\nfree\n") << "the unpacker, then the relaunched program";
}

TEST(Relaunch, FailsWithAnErrorWhenTheProgramIsMissing) {
  // No fork is needed: a failed exec returns to the caller.
  auto outcome = relaunch("/nonexistent/program", {});
  ASSERT_FALSE(outcome);
  EXPECT_EQ(outcome.error().kind, ErrorKind::Install);
  ASSERT_TRUE(outcome.error().io);
  EXPECT_EQ(outcome.error().io->kind, IoErrorKind::NotFound);
}

TEST(Install, FailsWithTheSystemsAnswerWhenTheTreesFolderIsMissing) {
  // Making the staging folder is the first step that touches the disk, so it fails before the
  // package bytes matter and they need not be a real archive.
  auto outcome = install("package", "/nonexistent/folder/tree");
  ASSERT_FALSE(outcome);
  EXPECT_EQ(outcome.error().kind, ErrorKind::Install);
  ASSERT_TRUE(outcome.error().io);
  EXPECT_EQ(outcome.error().io->kind, IoErrorKind::NotFound);
  EXPECT_EQ(describe(outcome.error()),
            "install: cannot create a folder beside the install tree: No such file or directory");
}

}  // namespace
}  // namespace orlume::platform::updater
