/*
 * Checks the long-lived side of the client: subscribing sends a watch command, waits a limited
 * time for the first reply and hands back that reply together with the open stream. Later pushes
 * are then read from the stream with read_response. The lower-level open stops after writing the
 * request and leaves even the first reply to the caller. As each step is run separately on the
 * fixture's io, a test can look at the state between them.
 */
#include "orlume/client/subscribe.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "orlume/client/request.hpp"
#include "orlume/testing/run.hpp"
#include "orlume/testing/scripted_daemon.hpp"

namespace orlume::client {
namespace {

using namespace std::chrono_literals;
using testing::ClientTest;
using testing::frame;

// The adjacent literals join into one JSON text before frame sees them, so this is a single
// message. Two of them in a row stand for a first reply and a push.
const std::string LIBRARY = frame(
    R"({"state":"library","version":16,"library":{"revision":1,"items":[],"updates":[],"checkingUpdates":false,)"
    R"("movingStorage":false,"storage":{"usedBytes":0,"availableBytes":0,"reclaimableBytes":0,"location":"/g"},)"
    R"("preferences":{"bytesPerSecond":0,"pauseWhilePlaying":false,"scheduleStart":0,"scheduleEnd":0}}})");

class Subscribe : public ClientTest {};

TEST_F(Subscribe, ReturnsTheFirstReplyWithTheStreamStillOpenForPushes) {
  testing::Peer peer(io, directory);
  // Both messages are sent together, so bytes of the second may arrive with the first. They must
  // not be lost between subscribing and the later read.
  peer.serve({testing::replying(LIBRARY + LIBRARY)});
  auto subscription = orlume::testing::run(io, subscribe_library(directory));
  ASSERT_TRUE(subscription.has_value()) << describe(subscription.error());
  EXPECT_TRUE(std::holds_alternative<protocol::response::Library>(subscription->first));
  EXPECT_EQ(peer.seen(0).request, R"({"version":16,"command":"library_watch"})");

  auto pushed = orlume::testing::run(io, read_response(subscription->stream));
  ASSERT_TRUE(pushed.has_value()) << describe(pushed.error());
  EXPECT_TRUE(std::holds_alternative<protocol::response::Library>(*pushed));
}

TEST_F(Subscribe, SendsTheWatchKindOfEachFixedForm) {
  testing::Peer peer(io, directory);
  // A rejected reply is still a readable first reply, so both subscriptions succeed and only the
  // commands they sent matter here.
  peer.serve({testing::replying(frame(testing::rejected_reply())),
              testing::replying(frame(testing::rejected_reply()))});
  auto watch = orlume::testing::run(io, subscribe(directory));
  auto social = orlume::testing::run(io, subscribe_social(directory));
  ASSERT_TRUE(watch.has_value() && social.has_value());
  EXPECT_EQ(peer.seen(0).request, R"({"version":16,"command":"watch"})");
  EXPECT_EQ(peer.seen(1).request, R"({"version":16,"command":"social_watch"})");
}

TEST_F(Subscribe, FailsAndClosesWhenTheFirstReplyComesAfterTheLimit) {
  testing::Peer peer(io, directory);
  // The reply is valid but comes after 2.5 s, when the limit for the first reply has already
  // passed.
  peer.serve({testing::replying(LIBRARY, 2500ms)});
  auto subscription = orlume::testing::run(io, subscribe_library(directory));
  ASSERT_FALSE(subscription.has_value());
  EXPECT_EQ(subscription.error(), (IoError{IoErrorKind::TimedOut, std::nullopt}));
  // With no subscription returned, the caller has no stream to close, so the client must close the
  // connection itself.
  orlume::testing::run(io, testing::until_closed(peer.seen(0)));
  EXPECT_TRUE(peer.seen(0).closed_by_client);
}

TEST_F(Subscribe, PassesAnUnreadableFirstReplyOnAsAnError) {
  testing::Peer peer(io, directory);
  // The reply carries version 15 where the other messages here use 16, so it arrives in time and
  // is refused for its content.
  peer.serve({testing::replying(frame(testing::rejected_reply(15)))});
  auto subscription = orlume::testing::run(io, subscribe(directory));
  ASSERT_FALSE(subscription.has_value());
  EXPECT_EQ(subscription.error(), io_error(IoErrorKind::InvalidData, "incompatible desktop control version"));
}

TEST_F(Subscribe, OpenHandsOverTheStreamOnceTheRequestIsWritten) {
  testing::Peer peer(io, directory);
  // The only reply comes 100 ms later. If open consumed it, the read_response below would have
  // nothing left to return.
  peer.serve({testing::replying(frame(testing::rejected_reply()), 100ms)});
  auto stream = orlume::testing::run(io, open(directory, protocol::command::Status{}));
  ASSERT_TRUE(stream.has_value()) << describe(stream.error());
  auto reply = orlume::testing::run(io, read_response(*stream));
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(peer.seen(0).request, R"({"version":16,"command":"status"})");
}

}  // namespace
}  // namespace orlume::client
