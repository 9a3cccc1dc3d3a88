/*
 * Checks the channels through which native code sends messages to a page after the command that
 * passed them has ended. A handler stores each channel in a vector owned by the test, which then
 * sends through it and reads the journal for what arrived. The cases cover order under several
 * senders, and the closing of a channel with its page, window or application.
 */
#include "orlume/platform/channel.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <latch>
#include <thread>

#include "headless_app.hpp"
#include "orlume/platform/arguments.hpp"

namespace orlume::platform {
namespace {

// Keeps the channel a call passes under "onStatus" and answers null.
Builder keeping_channels(std::vector<Channel>* kept) {
  Builder builder = test::allow_all(Builder());
  builder.invoke_handler([kept](Invocation& call) {
    auto channel = read_argument<Channel>(call, "onStatus");
    // A channel that cannot be read is answered with the error and not stored, so the tests'
    // checks on the vector's size catch it.
    if (!channel) {
      call.reply.err_text(channel.error().text);
      return true;
    }
    kept->push_back(*channel);
    call.reply.ok("null");
    return true;
  });
  return builder;
}

TEST(Channel, MessagesFromSeveralThreadsArriveInEachSendersOrder) {
  std::vector<Channel> kept;
  test::HeadlessApp fixture(keeping_channels(&kept));
  auto id = fixture.backend->new_channel_id();
  // With id 5 the arguments become {"onStatus":"__CHANNEL__:5"}.
  fixture.call("main", "connect", R"({"onStatus":"__CHANNEL__:)" + std::to_string(id) + "\"}");
  ASSERT_EQ(kept.size(), 1u);

  // Every sender starts at once and sends as fast as it can, through its own copy of the channel.
  constexpr int kSenders = 4;
  constexpr int kMessages = 2000;
  // Counts one arrival per sender, so the last of the four to arrive releases them all.
  std::latch start(kSenders);
  std::vector<std::thread> senders;
  for (int sender = 0; sender < kSenders; ++sender) {
    // The channel and the sender's number are captured by value, since the loop changes the number
    // while threads are already running.
    senders.emplace_back([&start, channel = kept[0], sender] {
      start.arrive_and_wait();
      for (int n = 0; n < kMessages; ++n) {
        // Sender 2's message 17 travels as [2,17], which the check below takes apart again.
        EXPECT_TRUE(channel.send("[" + std::to_string(sender) + "," + std::to_string(n) + "]").has_value());
      }
    });
  }
  // The main thread is blocked in join, so send() must return without waiting for it. The messages
  // are delivered by the run_until that follows.
  for (auto& thread : senders) thread.join();
  fixture.backend->run_until(
      [&] { return fixture.journal->all<headless::entry::Channel>().size() >= kSenders * kMessages; },
      std::chrono::seconds(30));

  auto messages = fixture.journal->all<headless::entry::Channel>();
  ASSERT_EQ(messages.size(), static_cast<std::size_t>(kSenders * kMessages));
  std::vector<int> next(kSenders, 0);  // each sender's next expected number
  for (const auto& message : messages) {
    EXPECT_EQ(message.channel, id);
    EXPECT_EQ(message.webview, "main");
    int sender = -1, n = -1;
    ASSERT_EQ(std::sscanf(message.json.c_str(), "[%d,%d]", &sender, &n), 2) << message.json;
    ASSERT_TRUE(sender >= 0 && sender < kSenders) << message.json;
    // Senders may interleave freely; only the numbers within one sender must run 0, 1, 2 without a
    // gap or repeat.
    ASSERT_EQ(n, next[sender]) << "sender " << sender << " out of order";
    ++next[sender];
  }
}

TEST(Channel, SendingFailsOnceThePageIsGone) {
  std::vector<Channel> kept;
  test::HeadlessApp fixture(keeping_channels(&kept));
  fixture.call("main", "connect", R"({"onStatus":"__CHANNEL__:1"})");
  ASSERT_TRUE(fixture.app->create_window(WindowSpec{.label = "side", .url = test::kPage}).has_value());
  fixture.call("side", "connect", R"({"onStatus":"__CHANNEL__:2"})");
  ASSERT_EQ(kept.size(), 2u);

  EXPECT_TRUE(kept[0].send("1").has_value());
  fixture.backend->load_page("main", test::kPage);  // a reload is a new page
  fixture.backend->pump();
  // The label "main" still exists, but the channel belongs to the page that passed it, not to the
  // web view.
  EXPECT_EQ(kept[0].send("2").error().text, kChannelClosed);

  EXPECT_TRUE(kept[1].send("3").has_value());
  ASSERT_TRUE(fixture.app->window("side")->close().has_value());
  // Here no pump is needed between closing the window and the failure.
  EXPECT_EQ(kept[1].send("4").error().text, kChannelClosed);

  auto messages = fixture.journal->all<headless::entry::Channel>();
  // The refused messages 2 and 4 left no entry.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].json, "1");
  EXPECT_EQ(messages[1].json, "3");
}

TEST(Channel, SendingFailsOnceTheApplicationIsGone) {
  // Declared outside the block so that the channel outlives the application, which ends with the
  // fixture.
  std::vector<Channel> kept;
  {
    test::HeadlessApp fixture(keeping_channels(&kept));
    fixture.call("main", "connect", R"({"onStatus":"__CHANNEL__:1"})");
  }
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_FALSE(kept[0].send("late").has_value());
}

}  // namespace
}  // namespace orlume::platform
