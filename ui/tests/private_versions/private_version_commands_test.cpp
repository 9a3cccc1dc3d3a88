// The private-version road on the application's wiring (headless backend) against the stand-in
// daemon's demo invitations: an invitation link opened as a launch argument, the page taking it, the
// join and the install with what each sends, on a monotonic clock the test moves.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "orlume/native/links/delivery.hpp"
#include "orlume/testing/application_world.hpp"

namespace orlume::native::private_versions {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The demo daemon's invitations: a version a week from expiry, and one already expired.
constexpr std::string_view kBeta = "T3JsdW1lIGRlbW86IENvcHBlciBIYXJib3IgYmV0YSE";
constexpr std::string_view kExpired = "T3JsdW1lIGRlbW86IGFuIGV4cGlyZWQgdmVyc2lvbiE";
// A token the daemon does not know.
constexpr std::string_view kUnknown = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8";

// The token stands in the fragment, after the #, and not in the path or a query.
std::string link_of(std::string_view token) {
  return "orlume-desktop://test#token=" + std::string(token);
}
// The arguments shared by join and install. The player can be changed to test a mismatch with the
// signed-in or redeeming player.
std::string ids(std::uint64_t request_id, std::string_view player = "player-demo") {
  return R"({"requestId":)" + std::to_string(request_id) + R"(,"playerId":")" + std::string(player) + R"("})";
}

// A base class and not a member, because bases are constructed before members: the clock must
// exist when application_ is initialised with state().
struct FakeClockState {
  std::shared_ptr<Clock::time_point> now = std::make_shared<Clock::time_point>(Clock::time_point{} + 1h);
  ApplicationState state() const {
    ApplicationState made;
    // Replaces just the invitation slot. The function keeps its own copy of the pointer, so it
    // follows the test's clock even though this object returns by value.
    made.invitations = std::make_shared<Invitations>([now = now] { return *now; });
    return made;
  }
};

class PrivateVersionCommands : public ::testing::Test, protected FakeClockState {
 protected:
  void SetUp() override {
    ASSERT_TRUE(application_.ready());
    application_.backend->pump();
  }

  // Puts success and JSON into one string, so a comparison covers both and an error can't pass for
  // an answer with the same text.
  std::string answer(std::string command, std::string args = "{}") {
    const auto reply = application_.call(std::move(command), std::move(args));
    return (reply.ok ? "ok " : "err ") + reply.json;
  }

  // Opens the link as the first launch's arguments do.
  void launch_with(const std::string& link) {
    // The link is the sole argument, without a program path, since open_links reads from the first
    // entry.
    const std::vector<std::string> args{link};
    open_links(*application_.app, args);
  }

  std::vector<std::string> requests() const { return application_.requests(); }

  test::ApplicationWorld application_{test::StandIn{}, {.state = state()}};
};

TEST_F(PrivateVersionCommands, ALaunchLinkReachesThePageAsARequestIdNeverAsItsToken) {
  launch_with(link_of(kBeta));
  EXPECT_EQ(answer("desktop_take_link"), R"(ok {"kind":"private_test","requestId":1})");
  launch_with(link_of(kUnknown));
  EXPECT_EQ(answer("desktop_take_link"), R"(ok {"kind":"private_test","requestId":2})");
  launch_with("orlume-desktop-staging://test#token=" + std::string(kBeta));
  EXPECT_EQ(answer("desktop_take_link"), "ok null") << "a staging link is no invitation in production";
  // The page had already taken link 1, but taking it doesn't protect it: the second invitation
  // replaced it in the slot.
  EXPECT_EQ(answer("desktop_private_join", ids(1)), R"(err "invalid_request")") << "replaced by the second";
  // Opening and taking links stays within the application, and the join with a replaced id is
  // refused before the daemon is asked.
  EXPECT_TRUE(requests().empty());
}

TEST_F(PrivateVersionCommands, AJoinProceedsUntilThirtyMinutesHavePassed) {
  // The lifetime runs from here, when the link is opened, and not from the join. The join below
  // comes at 1,799 s and one more second reaches the limit of 1,800 s.
  launch_with(link_of(kBeta));
  *now += 1799s;
  const std::string joined = answer("desktop_private_join", ids(1));
  EXPECT_TRUE(
      joined.starts_with(R"(ok {"playerId":"player-demo","version":{"environmentId":"env_production")"))
      << joined;
  ASSERT_EQ(requests().size(), 1U);
  EXPECT_EQ(requests()[0], R"({"version":16,"command":{"private_version_redeem":{"player_id":"player-demo",)"
                           R"("invitation":")" +
                               std::string(kBeta) + R"("}}})");
  *now += 1s;
  EXPECT_EQ(answer("desktop_private_join", ids(1)), R"(err "invalid_request")");
  // The expired join above released the invitation, so the install finds no slot at all. With an
  // invitation present but not joined the answer would be "sign_in_required".
  EXPECT_EQ(answer("desktop_private_install", ids(1)), R"(err "invalid_release")") << "the slot was emptied";
  // Still the one redeem request: neither call after the expiry reached the daemon.
  EXPECT_EQ(requests().size(), 1U);
}

TEST_F(PrivateVersionCommands, AnInstallSendsTheRedeemedVersionWithItsMacosTargetOnly) {
  launch_with(link_of(kBeta));
  // The invitation is pending but holds no redeemed version yet.
  EXPECT_EQ(answer("desktop_private_install", ids(1)), R"(err "sign_in_required")") << "before any join";
  const std::string joined = answer("desktop_private_join", ids(1));
  ASSERT_TRUE(joined.starts_with("ok ")) << joined;
  EXPECT_NE(joined.find(R"("targets":[{"platform":"windows","version":"0.9.7-beta"},{"platform":"macos")"),
            std::string::npos);
  // The redeemed version belongs to the player who joined, so another player's install is refused
  // even with the right request id.
  EXPECT_EQ(answer("desktop_private_install", ids(1, "player-9")), R"(err "sign_in_required")")
      << "redeemed for another player";
  EXPECT_EQ(answer("desktop_private_install", ids(1)), "ok null");
  const auto sent = requests();
  // The join and the one accepted install; the two refused installs sent nothing.
  ASSERT_EQ(sent.size(), 2U);
  // The version goes back as it came, "expiresAt" written exactly as the page received it.
  const std::size_t version_at = joined.find(R"("version":{)");
  // The key with its quotes and colon is 10 characters, so the copy starts at the version's
  // opening brace. The length is one less than the rest of the answer, which drops the brace that
  // closes the outer object.
  std::string version = joined.substr(version_at + 10, joined.size() - version_at - 11);
  const std::string both =
      R"([{"platform":"windows","version":"0.9.7-beta"},{"platform":"macos","version":"0.9.7-beta"}])";
  // Cuts the expected targets down to macOS and leaves everything else as the page got it. If the
  // list weren't found, replace would throw, so a changed target list can't slip through.
  version.replace(version.find(both), both.size(), R"([{"platform":"macos","version":"0.9.7-beta"}])");
  EXPECT_EQ(sent[1], R"({"version":16,"command":{"private_install":{"player_id":"player-demo","version":)" +
                         version + "}}}");
  // A successful install doesn't empty the slot. Otherwise the same id would now be refused as
  // "invalid_release".
  EXPECT_EQ(answer("desktop_private_install", ids(1)), R"(err "busy")") << "the slot keeps the version";
  EXPECT_EQ(
      answer(
          "desktop_private_download",
          R"({"playerId":"player-demo","gameId":"game_003beta","releaseId":"release-beta-7","action":"pause"})"),
      "ok null");
  // The same call with another release id is refused, so the id has to match the private version
  // being installed.
  EXPECT_EQ(
      answer("desktop_private_download",
             R"({"playerId":"player-demo","gameId":"game_003beta","releaseId":"other","action":"pause"})"),
      R"(err "invalid_release")");
}

TEST_F(PrivateVersionCommands, AFailedJoinStoresNothing) {
  // The rows share one application, so their invitations get the ids 1, 2 and 3 in turn. After
  // each failed join the install must answer "sign_in_required", which means that the invitation
  // is still pending but no version was stored with it.
  struct Case {
    std::string_view token;
    std::string player;
    const char* answer;
    const char* why;
  } cases[] = {
      {kExpired, "player-demo", R"(err "invalid_response")", "the daemon's version has already expired"},
      {kUnknown, "player-demo", R"(err "invalid_request")", "the daemon's own problem code"},
      {kBeta, "player-9", R"(err "sign_in_required")", "another player than the signed-in one"},
  };
  std::uint64_t request_id = 0;
  for (const Case& c : cases) {
    launch_with(link_of(c.token));
    ++request_id;
    EXPECT_EQ(answer("desktop_private_join", ids(request_id, c.player)), c.answer) << c.why;
    EXPECT_EQ(answer("desktop_private_install", ids(request_id, c.player)), R"(err "sign_in_required")")
        << c.why;
  }
  // 3 is the id from the last row, so it changes when a row is added or removed.
  EXPECT_EQ(answer("desktop_private_close", R"({"requestId":3})"), "ok null");
  // Uses the signed-in player and a token the daemon knows, so the refusal comes from the closing
  // and not from the earlier mismatch.
  EXPECT_EQ(answer("desktop_private_join", ids(3)), R"(err "invalid_request")") << "closed";
  EXPECT_EQ(answer("desktop_private_close", R"({"requestId":3})"), "ok null") << "nothing left to close";
}

}  // namespace
}  // namespace orlume::native::private_versions
