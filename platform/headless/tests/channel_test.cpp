#include "orlume/platform/channel.hpp"

#include <gtest/gtest.h>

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

TEST(Channel, MessagesFromSeveralThreadsArriveInSendOrder) {
  std::vector<Channel> kept;
  test::HeadlessApp fixture(keeping_channels(&kept));
  auto id = fixture.backend->new_channel_id();
  fixture.call("main", "connect", R"({"onStatus":"__CHANNEL__:)" + std::to_string(id) + "\"}");
  ASSERT_EQ(kept.size(), 1u);

  // Threads take turns through a shared counter; each send happens after the one before it.
  constexpr int kThreads = 4;
  constexpr int kMessages = 400;
  std::atomic<int> next{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (true) {
        int n = next.load();
        if (n >= kMessages) return;
        if (n % kThreads != t) continue;
        EXPECT_TRUE(kept[0].send(std::to_string(n)).has_value());
        next.store(n + 1);
      }
    });
  }
  for (auto& thread : threads) thread.join();

  auto messages = fixture.journal->all<headless::entry::Channel>();
  ASSERT_EQ(messages.size(), static_cast<std::size_t>(kMessages));
  for (int n = 0; n < kMessages; ++n) {
    EXPECT_EQ(messages[n].json, std::to_string(n));
    EXPECT_EQ(messages[n].channel, id);
    EXPECT_EQ(messages[n].webview, "main");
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
  EXPECT_EQ(kept[0].send("2").error().text, kChannelClosed);

  EXPECT_TRUE(kept[1].send("3").has_value());
  ASSERT_TRUE(fixture.app->window("side")->close().has_value());
  EXPECT_EQ(kept[1].send("4").error().text, kChannelClosed);

  auto messages = fixture.journal->all<headless::entry::Channel>();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].json, "1");
  EXPECT_EQ(messages[1].json, "3");
}

TEST(Channel, SendingFailsOnceTheApplicationIsGone) {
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
