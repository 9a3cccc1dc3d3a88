// A writer killed in the middle of saving leaves the previous or the new state file, never a mix.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "orlume/analytics/saved.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/testing/temp_dir.hpp"
#include "support.hpp"

namespace orlume::analytics {
namespace {

Saved large_state(char letter) {
  Saved saved{.installation = std::string(43, letter), .app_version = "1.0.14"};
  for (int i = 0; i < 20000; ++i)
    saved.opted_out.push_back(std::string(1, letter) + std::to_string(100000 + i));
  return saved;
}

// Saves the two states in turn for ever, one byte on `progress` after each save.
[[noreturn]] void keep_saving(const std::filesystem::path& file, const Saved& first, const Saved& second,
                              int progress) {
  for (unsigned round = 0;; ++round) {
    (void)store_saved(file, round % 2 == 0 ? first : second);
    const char tick = 1;
    if (::write(progress, &tick, 1) != 1) ::_exit(1);
  }
}

TEST(StateFileCrash, KillDuringWritesLeavesTheOldOrTheNewContent) {
  orlume::testing::TempDir dir;
  const auto file = dir.path() / STATE_FILE_NAME;
  const Saved first = large_state('a');
  const Saved second = large_state('b');
  const std::string first_text = *json::write(first);
  const std::string second_text = *json::write(second);
  std::mt19937 random(7);
  for (int round = 0; round < 25; ++round) {
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      ::close(pipe_ends[0]);
      keep_saving(file, first, second, pipe_ends[1]);
    }
    ::close(pipe_ends[1]);
    // Let it finish a few saves, then kill it wherever it is.
    const int saves = 1 + static_cast<int>(random() % 4);
    char tick;
    for (int i = 0; i < saves; ++i) ASSERT_EQ(::read(pipe_ends[0], &tick, 1), 1);
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ::close(pipe_ends[0]);
    const std::string content = testing::read_file(file);
    EXPECT_TRUE(content == first_text || content == second_text)
        << "round " << round << ": " << content.size() << " bytes";
    const Saved read_back = load_saved(file);
    EXPECT_TRUE(read_back == first || read_back == second);
  }
}

}  // namespace
}  // namespace orlume::analytics
