// desktop_mod through the real orlume-probe against the stand-in daemon's QuillMere installer and
// its scenarios: what is sent, what the page receives, and the one sentence for every failure.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "orlume/testing/probe_world.hpp"

namespace {

namespace fs = std::filesystem;

// The answer as the probe prints it: "err " and then the sentence as a JSON string. Three failing
// scenarios and the missing daemon share it.
constexpr std::string_view kUnreachable = R"(err "QuillMere could not be reached. Try again.")";

// Each test builds its world first, through start or, for the case without a daemon, by hand.
// After that invoke runs one desktop_mod call and requests tells what reached the daemon.
class ModCommand : public ::testing::Test {
 protected:
  void start(const std::string& scenario = "normal") {
    // emplace destroys the previous world before it builds the next, so a loop over scenarios
    // begins each time with an empty request list.
    world_.emplace(scenario);
    ASSERT_TRUE(world_->ready());
  }

  // The probe's last line: the answer.
  std::string invoke(const std::string& action) {
    // The action is spliced in as raw JSON. The probe exits with 0 even when the command is
    // refused; the refusal is in the printed line, which starts with "err " instead of "ok ".
    const auto outcome = world_->invoke("desktop_mod", R"({"action":)" + action + "}");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    // Overwritten by each line, so the last one remains. Output without any line gives an empty
    // string, which matches no expected answer.
    std::string last;
    std::istringstream lines(outcome.out);
    for (std::string line; std::getline(lines, line);) last = line;
    return last;
  }

  std::vector<std::string> requests() const { return world_->requests(); }

  // Empty until a test picks its scenario, because the world takes it at construction.
  std::optional<orlume::testing::ProbeWorld> world_;
};

TEST_F(ModCommand, AnActionThatDoesNotReadIsRefusedBeforeAnythingIsSent) {
  start();
  // The error is searched for within the answer, so a row may give just the telling part. The
  // second and third rows differ in whether game is absent or has an unknown value.
  struct Case {
    const char* action;
    const char* error;
  } cases[] = {
      {R"({"kind":"status","game":"tf2"})", "unknown field `game`, there are no fields"},
      {R"({"kind":"install_prerequisite"})", "missing field `game`"},
      {R"({"kind":"install_prerequisite","game":"hl2"})", "unknown variant `hl2`"},
      {R"({"kind":"Status"})",
       "unknown variant `Status`, expected one of `status`, `check`, `install`, `play`, "
       "`remove`, `install_prerequisite`"},
      {R"({})", "missing field `kind`"},
  };
  for (const Case& c : cases) {
    const std::string answer = invoke(c.action);
    EXPECT_TRUE(answer.starts_with("err ")) << c.action << " gave " << answer;
    EXPECT_NE(answer.find(c.error), std::string::npos) << c.action << " gave " << answer;
  }
  // One check for all rows: reading the action fails before the daemon is contacted.
  EXPECT_TRUE(requests().empty());
}

TEST_F(ModCommand, TheInstallerAnswersWithItsSnapshotAndRefusesWithItsMessage) {
  start();
  EXPECT_EQ(
      invoke(R"({"kind":"status"})"),
      R"(ok {"phase":"needs_prerequisites","version":"2.4.1","folder":null,"message":"Install Team Fortress 2 )"
      R"(and Source SDK Base 2013 Multiplayer from Steam first.","missing":["tf2","source_sdk"],"removable":false})");
  EXPECT_EQ(invoke(R"({"kind":"install"})"), R"(err "QuillMere is not ready to install.")");
  const std::string asked = invoke(R"({"kind":"install_prerequisite","game":"source_sdk"})");
  EXPECT_TRUE(asked.starts_with(R"(ok {"phase":"checking")")) << asked;
  const auto sent = requests();
  // All three calls were sent, including the install that was refused, so that refusal is the
  // daemon's answer. Index 2 is the prerequisite request.
  ASSERT_EQ(sent.size(), 3U);
  EXPECT_EQ(
      sent[2],
      R"({"version":16,"command":{"mod":{"action":{"kind":"install_prerequisite","game":"source_sdk"}}}})");
}

TEST_F(ModCommand, EveryOtherFailureIsOneSentence) {
  // A rejected request has its own sentence, while the other scenarios can't be told apart by the
  // page.
  struct Case {
    const char* scenario;
    std::string answer;
  } cases[] = {
      {"mod-rejected", R"(err "QuillMere refused the request.")"},
      {"mod-wrong-kind", std::string(kUnreachable)},
      {"mod-malformed", std::string(kUnreachable)},
      {"mod-late", std::string(kUnreachable)},
  };
  for (const Case& c : cases) {
    start(c.scenario);
    EXPECT_EQ(invoke(R"({"kind":"check"})"), c.answer) << c.scenario;
    // The count starts again at zero for each scenario, so 1 means that the failed call was not
    // repeated.
    EXPECT_EQ(requests().size(), 1U) << c.scenario << ": sent once, never again";
  }
}

TEST_F(ModCommand, WithoutADaemonTheCallFailsAndStartsNone) {
  world_.emplace(orlume::testing::no_daemon);
  EXPECT_EQ(invoke(R"({"kind":"status"})"), kUnreachable);
  // A socket in the control directory would mean that the call had started a daemon itself.
  EXPECT_FALSE(fs::exists(world_->control_directory() / "desktop.sock"));
}

}  // namespace
