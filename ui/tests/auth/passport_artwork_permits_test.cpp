// desktop_passport_artwork beside desktop_artwork on the application's wiring (headless backend),
// against a stand-in daemon that holds its replies until told: the two kinds share the four artwork
// permits, served in the order the calls arrived.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "orlume/native/kit/desktop.hpp"
#include "orlume/testing/application_world.hpp"
#include "orlume/testing/headless_calls.hpp"

namespace orlume::native::auth {
namespace {

using namespace std::chrono_literals;

std::string catalogue_art(int game) {
  return R"({"version":16,"command":{"artwork":{"path":"art/game_00)" + std::to_string(game) +
         R"(/key-art"}}})";
}
std::string stamp_art(const std::string& stamp) {
  return R"({"version":16,"command":{"passport_artwork":{"url":"https://cdn.orlume.games/passport/)" + stamp +
         R"(/icon","digest":"sha256-)" + stamp + R"("}}})";
}

TEST(PassportArtworkPermits, ThreeCatalogueAndTwoStampArtworksShareFourPermitsInArrivalOrder) {
  test::ApplicationWorld application{{.scenario = "hold-replies"}};
  ASSERT_TRUE(application.ready());
  Desktop* desktop = application.app->state<Desktop>();
  ASSERT_NE(desktop, nullptr);

  std::vector<std::uint64_t> calls;
  const auto call = [&](const char* command, const std::string& args) {
    calls.push_back(application.backend->invoke("main", command, args));
    // Each call takes its place in the permits' queue before the next is made.
    ASSERT_TRUE(application.backend->run_until(
        [&] {
          return 4 - desktop->artwork_permits.available() + desktop->artwork_permits.waiting() ==
                 calls.size();
        },
        10s));
  };
  for (int game = 1; game <= 3; ++game)
    call("desktop_artwork", R"({"path":"art/game_00)" + std::to_string(game) + R"(/key-art"})");
  call("desktop_passport_artwork",
       R"({"url":"https://cdn.orlume.games/passport/founder/icon","digest":"sha256-founder"})");
  call("desktop_passport_artwork",
       R"({"url":"https://cdn.orlume.games/passport/explorer/icon","digest":"sha256-explorer"})");

  // The fifth waits on the semaphore, so while it waits no fifth request can have been sent.
  ASSERT_TRUE(application.backend->run_until([&] { return application.requests().size() == 4; }, 10s));
  EXPECT_EQ(desktop->artwork_permits.waiting(), 1U);
  std::vector<std::string> first_four = application.requests();
  std::ranges::sort(first_four);
  std::vector<std::string> expected{catalogue_art(1), catalogue_art(2), catalogue_art(3),
                                    stamp_art("founder")};
  std::ranges::sort(expected);
  EXPECT_EQ(first_four, expected);

  application.daemon()->send("1");
  ASSERT_TRUE(application.backend->run_until([&] { return application.requests().size() == 5; }, 10s));
  EXPECT_EQ(application.requests().back(), stamp_art("explorer"));
  application.daemon()->send("2345");
  std::vector<orlume::testing::Answer> answers;
  ASSERT_TRUE(application.backend->run_until(
      [&] {
        answers.clear();
        for (const std::uint64_t id : calls)
          if (auto answer = orlume::testing::answer_to(*application.journal, id)) answers.push_back(*answer);
        return answers.size() == 5;
      },
      10s));
  for (const auto& answer : answers) {
    EXPECT_TRUE(answer.ok) << answer.json;
    EXPECT_TRUE(answer.json.starts_with(R"("data:image/svg+xml,)")) << answer.json;
  }
  EXPECT_EQ(desktop->artwork_permits.available(), 4U);
}

}  // namespace
}  // namespace orlume::native::auth
