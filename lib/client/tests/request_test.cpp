/*
 * Drives one-shot requests against a scripted peer on the same io context and checks both ends:
 * the result the caller gets and what the peer recorded. A test that needs an answer creates the
 * peer first, hands it one script per expected connection, runs the request to its end and then
 * looks at peer.seen(n), with connections counted from 0. Replies and expected requests are
 * largely written out as JSON text, so the tests also pin the wire names and version 16. Two
 * coroutines start pairs of requests together to show that replies and time limits stay with their
 * own request.
 */
#include "orlume/client/request.hpp"

#include <gtest/gtest.h>

#include <boost/asio/experimental/awaitable_operators.hpp>
#include <string>
#include <variant>
#include <vector>

#include "orlume/core/json/parse.hpp"
#include "orlume/testing/run.hpp"
#include "orlume/testing/scripted_daemon.hpp"

namespace orlume::client {
namespace {

using namespace std::chrono_literals;
using testing::ClientTest;
using testing::frame;

// The data is pasted in without escaping, so it must hold no quotes, backslashes or control
// characters. The text around it takes 42 bytes, so data of 440 characters makes a body of 482
// bytes before framing.
std::string artwork_reply(const std::string& data) {
  return frame(R"({"state":"artwork","version":16,"data":")" + data + R"("})");
}

// The body of an install request whose title has `title_size` characters.
protocol::Command install_with_title(std::size_t title_size) {
  // INSTALL_OVERHEAD counts exactly this game id and the null artwork, so both must change
  // together. A 't' needs no JSON escape, so each title character adds one byte to the body.
  return protocol::command::Install{"g", std::string(title_size, 't'), std::nullopt};
}
// The body with an empty title is 78 bytes long. A title of 4096 - 78 = 4018 characters therefore
// fills a body of exactly 4096 bytes, and one of 4019 goes a single byte over.
constexpr std::size_t INSTALL_OVERHEAD =
    std::string_view(R"({"version":16,"command":{"install":{"game_id":"g","title":"","artwork":null}}})")
        .size();

class Request : public ClientTest {
 protected:
  // Takes the command by value and moves it into the request, then drives the fixture's io until
  // the reply or the error is there, so tests can stay plain blocking code.
  IoResult<protocol::Response> request_now(protocol::Command command) {
    return orlume::testing::run(io, request(directory, std::move(command)));
  }
};

TEST_F(Request, ReturnsTheFirstReplyAndClosesWithLaterFramesUnread) {
  testing::Peer peer(io, directory);
  // Both frames go out as one reply, so the second may already have arrived when the first is
  // read. The rejected reply must still be the one returned.
  peer.serve({testing::replying(frame(testing::rejected_reply()) + artwork_reply("later"))});
  auto reply = request_now(protocol::command::AccountWatch{});
  ASSERT_TRUE(reply.has_value()) << describe(reply.error());
  EXPECT_TRUE(std::holds_alternative<protocol::response::Rejected>(*reply));
  EXPECT_EQ(peer.seen(0).request, R"({"version":16,"command":"account_watch"})");
  EXPECT_EQ(peer.seen(0).stray_bytes, 0u);
  // The close may reach the peer only after the request has returned, so io has to run further
  // before closed_by_client can be checked.
  orlume::testing::run(io, testing::until_closed(peer.seen(0)));
  EXPECT_TRUE(peer.seen(0).closed_by_client);
}

TEST_F(Request, SendsABodyOfExactlyTheKindsLimitAndNothingOfALargerOne) {
  testing::Peer peer(io, directory);
  // The second script sends nothing, so the error of the oversized request can come only from the
  // client itself.
  peer.serve({testing::replying(frame(testing::rejected_reply())), testing::silent()});
  auto exact = request_now(install_with_title(4096 - INSTALL_OVERHEAD));
  ASSERT_TRUE(exact.has_value()) << describe(exact.error());
  EXPECT_EQ(peer.seen(0).request.size(), 4096u);

  auto over = request_now(install_with_title(4097 - INSTALL_OVERHEAD));
  ASSERT_FALSE(over.has_value());
  EXPECT_EQ(over.error(), io_error(IoErrorKind::Other, "desktop message too large"));
  // The size failure still leaves a connection behind: the peer has a second record, which must
  // show a close by the client and not one byte received.
  orlume::testing::run(io, testing::until_closed(peer.seen(1)));
  EXPECT_TRUE(peer.seen(1).closed_by_client);
  EXPECT_TRUE(peer.seen(1).request.empty());
  EXPECT_EQ(peer.seen(1).stray_bytes, 0u) << "no byte reached the socket";
}

// Far larger than a socket takes at once: the rest follows as the daemon reads.
TEST_F(Request, SendsAnImageUploadLargerThanTheSocketTakesAtOnceWhole) {
  testing::Peer peer(io, directory);
  peer.serve({testing::replying(frame(testing::rejected_reply()))});
  // Builds a fresh, equal command on each call, because one is needed for the expected bytes and
  // another is handed over to the request. The data alone is 3 << 20 = 3,145,728 characters.
  const auto upload = [] {
    return protocol::Command{protocol::command::IdeaBoard{
        .player_id = "p-1",
        .action = auth::ideas::Image{.content_type = "image/png", .data = std::string(3 << 20, 'A')}}};
  };
  // The expected body comes from the protocol's own writer, so this test compares delivery of the
  // bytes and not their JSON form.
  const auto expected = protocol::BodyWriter<protocol::Request>::write(protocol::make_request(upload()));
  ASSERT_TRUE(expected.has_value());
  auto reply = request_now(upload());
  ASSERT_TRUE(reply.has_value()) << describe(reply.error());
  EXPECT_TRUE(std::holds_alternative<protocol::response::Rejected>(*reply));
  EXPECT_EQ(peer.seen(0).request, *expected);
}

// Replies of every size around what one read takes, and far beyond it, each followed by a frame
// the request never hands on.
TEST_F(Request, ReadsEachReplyWholeWhateverItsSize) {
  std::vector<std::size_t> sizes{1, 100'000, 1'000'000};
  // Steps one byte at a time so that no boundary in the range is skipped: data of 440 to 489
  // characters gives bodies of 482 to 531 bytes. With the three sizes above that makes 53
  // connections.
  for (std::size_t size = 440; size < 490; ++size) sizes.push_back(size);
  std::vector<testing::Script> scripts;
  for (const std::size_t size : sizes)
    scripts.push_back(testing::replying(artwork_reply(std::string(size, 'a')) + artwork_reply("next")));
  // Scripts are queued in the order of sizes and the requests run one after another, so connection
  // i gets the reply of sizes[i].
  testing::Peer peer(io, directory);
  peer.serve(std::move(scripts));
  for (const std::size_t size : sizes) {
    auto reply = request_now(protocol::command::Artwork{"a"});
    ASSERT_TRUE(reply.has_value()) << size << ": " << describe(reply.error());
    EXPECT_EQ(std::get<protocol::response::Artwork>(*reply).data, std::string(size, 'a')) << size;
  }
}

TEST_F(Request, GivesUpOnASilentPeerWhenTheKindsDeadlinePasses) {
  testing::Peer peer(io, directory);
  peer.serve({testing::silent()});
  // This kind has one of the 2 s limits listed in the Deadline test, which keeps the wait short.
  auto reply = request_now(protocol::command::Mod{mods::action::Check{}});
  ASSERT_FALSE(reply.has_value());
  EXPECT_EQ(reply.error(), (IoError{IoErrorKind::TimedOut, std::nullopt}));
}

TEST_F(Request, PassesConnectionFailuresOnUnchanged) {
  // No peer is created here, so there is nothing in the directory to connect to.
  auto reply = request_now(protocol::command::Status{});
  ASSERT_FALSE(reply.has_value());
  EXPECT_EQ(reply.error().kind, IoErrorKind::NotFound);
}

// The directory is taken by value so that it lives in the coroutine frame while both requests are
// suspended.
boost::asio::awaitable<std::pair<IoResult<protocol::Response>, IoResult<protocol::Response>>> two_requests(
    std::filesystem::path directory) {
  using namespace boost::asio::experimental::awaitable_operators;
  auto slow_request = request(directory, protocol::command::Artwork{"slow"});
  auto fast_request = request(directory, protocol::command::Artwork{"fast"});
  // An awaitable does nothing until awaited, so neither request has started yet. The && operator
  // takes rvalues, runs both sides concurrently and finishes when both have. A failed request is
  // an ordinary IoResult, not an exception, so it does not cancel the other side.
  auto both = std::move(slow_request) && std::move(fast_request);
  auto [slow, fast] = co_await std::move(both);
  co_return std::pair{std::move(slow), std::move(fast)};
}

// The peer answers each connection with the path it was asked for, the first one late.
TEST_F(Request, ConcurrentRequestsEachGetTheirOwnReplyWhateverTheOrder) {
  testing::Peer peer(io, directory);
  peer.serve({testing::replying(artwork_reply("first"), 300ms), testing::replying(artwork_reply("second"))});
  auto [one, two] = orlume::testing::run(io, two_requests(directory));
  ASSERT_TRUE(one.has_value() && two.has_value());
  // Connections are accepted in the order the requests connected; match replies by the requests seen.
  auto data = [](const IoResult<protocol::Response>& r) {
    return std::get<protocol::response::Artwork>(*r).data;
  };
  // If "fast" connected first, it gets "first" after 300 ms and the slow request gets "second" at
  // once, so the expected values swap.
  const bool slow_connected_first = peer.seen(0).request.find("slow") != std::string::npos;
  EXPECT_EQ(data(one), slow_connected_first ? "first" : "second");
  EXPECT_EQ(data(two), slow_connected_first ? "second" : "first");
}

boost::asio::awaitable<std::pair<IoResult<protocol::Response>, IoResult<protocol::Response>>> short_and_long(
    std::filesystem::path directory) {
  using namespace boost::asio::experimental::awaitable_operators;
  auto short_request = request(directory, protocol::command::Status{});           // 2 s
  auto long_request = request(directory, protocol::command::Artwork{"patient"});  // 12 s
  auto both = std::move(short_request) && std::move(long_request);
  auto [short_reply, long_reply] = co_await std::move(both);
  co_return std::pair{std::move(short_reply), std::move(long_reply)};
}

// Both connections are answered after 2.5 s: the status request's limit has passed by then, the
// artwork request's has not, and the one timer that watches both must tell them apart.
TEST_F(Request, ALimitPassingEndsOnlyItsOwnRequestAmongOthersInFlight) {
  // Both scripts are the same, so the order in which the two requests connect does not matter.
  testing::Peer peer(io, directory);
  peer.serve(
      {testing::replying(artwork_reply("late"), 2500ms), testing::replying(artwork_reply("late"), 2500ms)});
  auto [status, artwork] = orlume::testing::run(io, short_and_long(directory));
  ASSERT_FALSE(status.has_value());
  EXPECT_EQ(status.error(), (IoError{IoErrorKind::TimedOut, std::nullopt}));
  ASSERT_TRUE(artwork.has_value()) << describe(artwork.error());
  EXPECT_EQ(std::get<protocol::response::Artwork>(*artwork).data, "late");
}

// The commands are default-constructed, so the limit can depend only on the kind. A failure prints
// the variant index to identify the row.
TEST(Deadline, FollowsTheKindOfTheCommand) {
  struct Case {
    protocol::Command command;
    std::chrono::seconds expected;
  };
  const Case cases[] = {
      {protocol::command::Mod{}, 2s},         {protocol::command::Status{}, 2s},
      {protocol::command::Catalog{}, 12s},    {protocol::command::Artwork{}, 12s},
      {protocol::command::GameDetail{}, 22s}, {protocol::command::Remix{}, 77s},
      {protocol::command::Install{}, 60s},    {protocol::command::SocialWatch{}, 2s},
  };
  for (const auto& c : cases) EXPECT_EQ(client::deadline(c.command), c.expected) << c.command.index();
}

}  // namespace
}  // namespace orlume::client
