// A child started with SpawnActions has its standard streams as set and no other descriptor of
// its parent, whether or not the parent opened it close-on-exec.

#include "orlume/core/spawn_actions.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/testing/files.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume {
namespace {

// Runs `readlink /proc/self/fd/FD` for each fd, its output on a pipe; what it printed.
std::string what_the_child_sees(const std::vector<int>& fds) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return "(no pipe)";
  std::vector<std::string> words{"/bin/readlink"};
  for (int fd : fds) words.push_back("/proc/self/fd/" + std::to_string(fd));
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  SpawnActions actions;
  actions.dup2(out[1], STDOUT_FILENO);
  actions.open_null(STDERR_FILENO);
  pid_t pid = -1;
  const int failed = ::posix_spawn(&pid, argv.front(), actions.get(), nullptr, argv.data(), environ);
  ::close(out[1]);
  std::string seen;
  char chunk[256];
  for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) seen.append(chunk, std::size_t(n));
  ::close(out[0]);
  if (failed != 0) return "(no child)";
  int status = 0;
  ::waitpid(pid, &status, 0);
  return seen;
}

TEST(SpawnActions, LeaveTheChildNoDescriptorAboveStandardError) {
  // One inherited as a launcher would leave it, one close-on-exec, one moved high.
  const int plain = ::open("/dev/zero", O_RDONLY);
  const int flagged = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
  const int high = ::fcntl(plain, F_DUPFD, 200);
  ASSERT_GE(plain, 3);
  ASSERT_GE(flagged, 3);
  ASSERT_GE(high, 200);
  EXPECT_EQ(what_the_child_sees({plain, flagged, high}), "");
  EXPECT_TRUE(what_the_child_sees({1}).starts_with("pipe:")) << "its standard output is the pipe";
  for (int fd : {plain, flagged, high}) ::close(fd);
}

// A detached start (the renamed bundle's program) gets no descriptor its starter holds, even one
// opened without close-on-exec after start-up marked the rest; and a program that cannot start is an
// error, not a child.
TEST(StartDetached, LeavesTheChildNoDescriptorAboveStandardError) {
  constexpr int kHeld = 57;
  const orlume::testing::TempDir temp;
  const auto record = temp.path() / "held";
  const int file = ::open("/dev/zero", O_RDONLY);
  ASSERT_EQ(::dup2(file, kHeld), kHeld);
  ::close(file);
  auto started = start_detached({"/bin/sh", "-c",
                                 "[ -e /proc/$$/fd/" + std::to_string(kHeld) + " ] && echo held >'" +
                                     record.string() + "' || echo free >'" + record.string() + "'"});
  ::close(kHeld);
  ASSERT_TRUE(started.has_value()) << started.error();
  int status = 0;
  ASSERT_EQ(::waitpid(*started, &status, 0), *started);
  EXPECT_EQ(orlume::testing::read_file(record), "free\n");

  auto missing = start_detached({(temp.path() / "missing").string()});
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error(), "No such file or directory");
}

}  // namespace
}  // namespace orlume
