// Assistant turns through the application's real wiring on the headless backend, against the
// stand-in daemon on the shipped demo data: the events a page receives on its channel, in order,
// and how the one running turn is replaced, stopped, refused and limited. The turn limits are
// shortened so that a stalled or endless stream ends within the test. The open step's own limit is
// shown against a scripted daemon whose accept queue stays full, the one way a local connect hangs.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>

#include "orlume/native/assistant/turns.hpp"
#include "orlume/testing/application_world.hpp"
#include "orlume/testing/scripted_daemon.hpp"

namespace orlume::native::test {
namespace {

namespace t = orlume::testing;
using namespace std::chrono_literals;
using platform::headless::entry::Answer;
using platform::headless::entry::Channel;

constexpr auto kWholeTurn = 1500ms;

ApplicationState with_limits(assistant::TurnLimits limits) {
  ApplicationState state;
  state.assistant_turns = std::make_shared<assistant::Turns>(limits);
  return state;
}

// The application on a private control directory, and turns started on it as a page starts them.
class TurnsOnTheWiring : public ::testing::Test {
 protected:
  explicit TurnsOnTheWiring(assistant::TurnLimits limits) : app_{no_daemon, {.state = with_limits(limits)}} {}

  // Starts a turn; its events arrive on a channel of its own.
  std::uint64_t start(const std::string& message, const std::string& key) {
    const std::uint64_t channel = app_.backend->new_channel_id();
    channels_.push_back(channel);
    return app_.backend->invoke("main", "desktop_assistant_turn",
                                R"({"playerId":"player-demo","turn":{"message":")" + message +
                                    R"(","consentVersion":"2026-01","key":")" + key + R"("},"onEvent":")" +
                                    std::string(platform::kChannelPrefix) + std::to_string(channel) + "\"}");
  }

  Answer answer_of(std::uint64_t call) {
    std::optional<Answer> answer;
    app_.backend->run_until([&] { return (answer = t::answer_to(*app_.journal, call)).has_value(); }, 30s);
    EXPECT_TRUE(answer.has_value()) << "no answer";
    return answer.value_or(Answer{});
  }

  // The types of the events the turn's channel received, in order.
  std::vector<std::string> events_of(std::size_t turn) {
    std::vector<std::string> types;
    for (const auto& message : app_.journal->all<Channel>()) {
      if (message.channel != channels_.at(turn)) continue;
      const auto at = message.json.find(R"("type":")") + 8;
      types.push_back(message.json.substr(at, message.json.find('"', at) - at));
    }
    return types;
  }

  void wait_for_events(std::size_t turn, std::size_t count) {
    EXPECT_TRUE(app_.backend->run_until([&] { return events_of(turn).size() >= count; }, 30s));
  }

  void stop(const std::string& key) {
    const auto answer = app_.call("desktop_assistant_stop", R"({"key":")" + key + "\"}");
    EXPECT_EQ(answer.json, "null");
  }

  ApplicationWorld app_;
  std::vector<std::uint64_t> channels_;
};

// The whole-turn limit is far above a demo answer's half second, so a loaded machine still sees every
// answer whole; only the limit's own test shortens it.
class AssistantTurns : public TurnsOnTheWiring {
 protected:
  AssistantTurns() : TurnsOnTheWiring({.whole = 20s, .open = 2s}) { EXPECT_TRUE(app_.start()); }
};

class AssistantTurnLimit : public TurnsOnTheWiring {
 protected:
  AssistantTurnLimit() : TurnsOnTheWiring({.whole = kWholeTurn, .open = 2s}) { EXPECT_TRUE(app_.start()); }
};

// Only the open step's limit is short: a turn that ends within the test ended there.
class AssistantTurnOpen : public TurnsOnTheWiring {
 protected:
  AssistantTurnOpen() : TurnsOnTheWiring({.whole = std::chrono::minutes(10), .open = 300ms}) {}
};

const std::vector<std::string> kWholeAnswer = {"tool", "text",   "text",   "text", "text",
                                               "tool", "blocks", "action", "done"};

TEST_F(AssistantTurns, EveryEventArrivesInOrderAndTheRelayEndsAfterTheFinalOne) {
  const auto answer = answer_of(start("a cosy puzzle", "k-1"));
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.json, "null");
  std::vector<std::string> expected = {"start"};
  expected.insert(expected.end(), kWholeAnswer.begin(), kWholeAnswer.end());
  EXPECT_EQ(events_of(0), expected);
}

TEST_F(AssistantTurns, AQuestionAboutTheAccountChecksItInsteadOfSearching) {
  EXPECT_EQ(answer_of(start("my sparks balance", "k-1")).json, "null");
  const auto messages = app_.journal->all<Channel>();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(
      messages[1].json,
      R"({"type":"tool","id":"tool-1","name":"get_my_account","status":"running","label":"Checking your account"})");
}

TEST_F(AssistantTurns, AnErrorEventEndsTheTurnAndTheCallStillSucceeds) {
  const auto answer = answer_of(start("scenario:error", "k-1"));
  EXPECT_EQ(answer.json, "null");
  EXPECT_EQ(events_of(0).back(), "error");
}

TEST_F(AssistantTurns, ARejectionFailsTheCallWithItsCode) {
  const auto answer = answer_of(start("scenario:daily_cap", "k-1"));
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.json, R"("daily_cap")");
  EXPECT_TRUE(events_of(0).empty());
}

TEST_F(AssistantTurns, ASecondTurnStopsTheFirst) {
  const auto first = start("scenario:stall", "k-1");
  wait_for_events(0, 2);
  const auto second = start("a cosy puzzle", "k-2");
  EXPECT_EQ(answer_of(first).json, R"("unavailable")");
  EXPECT_EQ(answer_of(second).json, "null");
  EXPECT_EQ(events_of(1).back(), "done");
}

TEST_F(AssistantTurns, AStopBeforeTheTurnStartsRefusesItOnceWithoutAnEvent) {
  stop("k-1");
  EXPECT_EQ(answer_of(start("a cosy puzzle", "k-1")).json, R"("unavailable")");
  EXPECT_TRUE(events_of(0).empty());
  // The remembered stop was taken out: the same key runs now.
  EXPECT_EQ(answer_of(start("a cosy puzzle", "k-1")).json, "null");
}

TEST_F(AssistantTurnLimit, AStalledOrEndlessStreamEndsAtTheTurnLimit) {
  for (const char* scenario : {"scenario:stall", "scenario:endless"}) {
    SCOPED_TRACE(scenario);
    const std::size_t turn = channels_.size();
    const auto call = start(scenario, std::string("k-") + scenario);
    EXPECT_EQ(answer_of(call).json, R"("unavailable")");
    EXPECT_GE(events_of(turn).size(), 2u);
  }
}

// A retry with the same key replaces its first try; the first try ending must not clear the
// retry's registration, so the retry can still be stopped and the stop is not remembered.
TEST_F(AssistantTurns, ARetryWithTheSameKeyCanBeStopped) {
  const auto first = start("scenario:stall", "k-1");
  wait_for_events(0, 2);
  const auto retry = start("scenario:stall", "k-1");
  EXPECT_EQ(answer_of(first).json, R"("unavailable")");
  wait_for_events(1, 2);
  stop("k-1");
  EXPECT_EQ(answer_of(retry).json, R"("unavailable")");
  EXPECT_LT(events_of(1).size(), 4u);
  EXPECT_EQ(answer_of(start("a cosy puzzle", "k-1")).json, "null");
}

TEST_F(AssistantTurns, TheOtherRequestsAnswerTheDaemonsReply) {
  EXPECT_EQ(
      app_.call("desktop_assistant",
                R"({"playerId":"player-demo","action":{"kind":"status","threadId":"x"}})")
          .json,
      R"({"kind":"status","playerId":"player-demo","available":true,"unavailableReason":null,"consentVersion":"2026-01","consented":true})");
  const auto refused =
      app_.call("desktop_assistant", R"({"playerId":"player-demo","action":{"kind":"thread"}})");
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.json.find("missing field `threadId`"), std::string::npos) << refused.json;
  EXPECT_EQ(app_.call("desktop_assistant", R"({"playerId":"someone-else","action":{"kind":"status"}})").json,
            R"("sign_in_required")");
}

// A connect to a missing daemon fails at once; one whose accept queue stays full waits for room,
// so the open step hangs for real and the turn ends at the open limit without an event.
TEST_F(AssistantTurnOpen, AnOpenThatHangsEndsTheTurnAtTheOpenLimit) {
  boost::asio::io_context io;
  client::testing::FullQueue daemon(io, app_.control_directory());
  EXPECT_EQ(answer_of(start("a cosy puzzle", "k-1")).json, R"("unavailable")");
  EXPECT_TRUE(events_of(0).empty());
}

}  // namespace
}  // namespace orlume::native::test
