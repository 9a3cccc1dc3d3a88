// desktop_artwork on the application's wiring (headless backend) against a stand-in daemon that
// reads requests and never answers: at most four artwork requests are with the daemon at once.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "headless_application.hpp"
#include "orlume/native/shell/desktop.hpp"
#include "orlume/testing/files.hpp"
#include "orlume/testing/headless_calls.hpp"
#include "orlume/testing/programs.hpp"
#include "orlume/testing/scoped_variable.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::native::catalog {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::size_t lines_in(const fs::path& file) {
  if (!fs::exists(file)) return 0;
  std::istringstream text(orlume::testing::read_file(file));
  std::size_t count = 0;
  for (std::string line; std::getline(text, line);) ++count;
  return count;
}

TEST(ArtworkPermits, AFifthRequestWaitsForAPermitAndGetsItsOwnDeadline) {
  orlume::testing::TempDir root;
  orlume::testing::ScopedVariable data_home{"XDG_DATA_HOME", (root.path() / "data").string()};
  const fs::path control = root.path() / "data" / "Orlume" / "desktop";
  const fs::path log = root.path() / "requests.log";
  auto daemon = orlume::testing::stand_in_daemon(
      {"--data-dir", control.string(), "--request-log", log.string(), "--scenario", "never-answer"});
  ASSERT_TRUE(orlume::testing::daemon_listens_within(control, 5s));

  test::HeadlessApplication application;
  Desktop* desktop = application.app->state<Desktop>();
  ASSERT_NE(desktop, nullptr);
  std::vector<std::uint64_t> calls;
  for (int i = 0; i < 5; ++i) {
    calls.push_back(application.backend->invoke(
        "main", "desktop_artwork", R"({"path":"art/game-00)" + std::to_string(i + 1) + R"(/icon"})"));
  }

  // The fifth waits on the semaphore, so while it waits no fifth request can have been sent.
  ASSERT_TRUE(application.backend->run_until(
      [&] { return lines_in(log) == 4 && desktop->artwork_permits.waiting() == 1; }, 10s));
  EXPECT_EQ(lines_in(log), 4U);

  // The four time out, give their permits back, and the fifth is sent and times out in turn.
  const auto all_answered = [&] {
    for (const std::uint64_t call : calls) {
      if (!orlume::testing::answer_to(*application.journal, call)) return false;
    }
    return true;
  };
  ASSERT_TRUE(application.backend->run_until(all_answered, 60s));
  EXPECT_EQ(lines_in(log), 5U);
  for (const std::uint64_t call : calls) {
    const auto answer = orlume::testing::answer_to(*application.journal, call);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->json, R"("Artwork unavailable")");
  }
  EXPECT_EQ(desktop->artwork_permits.available(), 4U);
}

}  // namespace
}  // namespace orlume::native::catalog
