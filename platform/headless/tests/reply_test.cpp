/*
 * Checks that a pending Reply answers its call exactly once: through ok or err_text, or with an
 * error when it is dropped or assigned over.
 */
#include "orlume/platform/reply.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "orlume/platform/error.hpp"
#include "orlume/testing/captured_log.hpp"

namespace orlume::platform {
namespace {

// The callback holds this object's address, so it must outlive its replies and stay where it is.
struct Answers {
  std::vector<Answer> seen;
  Reply reply() {
    return Reply([this](Answer answer) { seen.push_back(std::move(answer)); });
  }
};

TEST(Reply, AnswersExactlyOnce) {
  Answers answers;
  {
    Reply reply = answers.reply();
    EXPECT_TRUE(reply.pending());
    reply.ok("1");
    EXPECT_FALSE(reply.pending());
    reply.err_text("late");
    reply.ok("2");
  }
  // Neither the two late answers nor the handle's destruction added a second one.
  ASSERT_EQ(answers.seen.size(), 1u);
  EXPECT_EQ(answers.seen[0], (Answer{true, "1"}));
}

TEST(Reply, ADroppedHandleAnswersAnErrorAndLogsIt) {
  auto& log = orlume::testing::CapturedLog::installed();
  // Discards lines logged earlier, so the comparison below sees only this test's.
  log.take(kLogTarget);
  Answers answers;
  { Reply reply = answers.reply(); }
  ASSERT_EQ(answers.seen.size(), 1u);
  EXPECT_EQ(answers.seen[0], (Answer{false, R"("the command ended without an answer")"}));
  EXPECT_EQ(log.take(kLogTarget),
            std::vector<std::string>{"ERROR reply_dropped reason=the command ended without an answer"});
}

TEST(Reply, MovingHandsOverTheDutyToAnswer) {
  Answers answers;
  Reply first = answers.reply();
  Reply second = std::move(first);
  // A default-made handle has no call to answer, so assigning over it sends nothing.
  Reply third;
  third = std::move(second);
  EXPECT_TRUE(answers.seen.empty());
  // Takes plain text and writes it as a JSON string, escaping the inner quotes.
  third.err_text("no \"luck\"");
  ASSERT_EQ(answers.seen.size(), 1u);
  EXPECT_EQ(answers.seen[0], (Answer{false, R"("no \"luck\"")"}));
}

TEST(Reply, AssigningOverAPendingHandleAnswersTheOldCall) {
  Answers old_call, new_call;
  Reply reply = old_call.reply();
  reply = new_call.reply();
  // The old call is answered by the assignment itself, before the new one gets its answer.
  EXPECT_EQ(old_call.seen.size(), 1u);
  EXPECT_TRUE(new_call.seen.empty());
  reply.ok("null");
  EXPECT_EQ(new_call.seen.size(), 1u);
}

}  // namespace
}  // namespace orlume::platform
