/*
 * Feeds hand-made frames through a connected socket pair into read_response() and checks the
 * parsed reply or the exact error. Short inputs are written in full before the reading starts; the
 * very long frame and the one sent byte by byte come from a second thread. No daemon and no time
 * limit take part.
 */
#include <gtest/gtest.h>

#include <boost/asio/local/connect_pair.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <string>
#include <variant>

#include "orlume/client/request.hpp"
#include "orlume/testing/run.hpp"
#include "orlume/testing/scripted_daemon.hpp"
#include "orlume/testing/streams.hpp"

namespace orlume::client {
namespace {

using testing::frame;

// Compared whole, kind and text: all three share the kind InvalidData, so only the text shows
// which rule refused the frame.
const IoError INVALID_MESSAGE = io_error(IoErrorKind::InvalidData, "invalid desktop message");
const IoError INVALID_SIZE = io_error(IoErrorKind::InvalidData, "invalid desktop frame size");
const IoError INCOMPATIBLE = io_error(IoErrorKind::InvalidData, "incompatible desktop control version");

class ReadResponse : public ::testing::Test {
 protected:
  ReadResponse() { boost::asio::local::connect_pair(near, far); }

  // The write blocks until the socket has taken everything and nobody reads meanwhile, so this
  // suits only input that fits the socket's buffer.
  IoResult<protocol::Response> read_after(const std::string& bytes) {
    boost::asio::write(far, boost::asio::buffer(bytes));
    return orlume::testing::run(io, read_response(near));
  }

  // Declared before the streams built on it, so it is destroyed after them.
  boost::asio::io_context io;
  Stream near{io};
  Stream far{io};
};

TEST_F(ReadResponse, JudgesEachBodyByTheReplyRulesThenByItsVersion) {
  const std::string good = R"({"state":"rejected","version":16,"code":"invalid_request"})";
  struct Case {
    std::string reason;
    std::string body;
    std::optional<IoError> error;
  };
  // Version 15 is well formed and fails only at the version check. 4294967296 is 2^32, one more
  // than 32 unsigned bits hold, so that body is an invalid message and not an incompatible one.
  const Case cases[] = {
      {"a valid reply", good, std::nullopt},
      {"state last", R"({"version":16,"code":"invalid_request","state":"rejected"})", std::nullopt},
      {"trailing space", good + " ", std::nullopt},
      {"trailing line feed", good + "\n", std::nullopt},
      {"trailing tab and carriage return", good + "\t\r", std::nullopt},
      {"a trailing letter", good + "x", INVALID_MESSAGE},
      {"a second value", good + "{}", INVALID_MESSAGE},
      {"version 15", testing::rejected_reply(15), INCOMPATIBLE},
      {"version as a string", R"({"state":"rejected","version":"16","code":"invalid_request"})",
       INVALID_MESSAGE},
      {"version above 32 bits", R"({"state":"rejected","version":4294967296,"code":"invalid_request"})",
       INVALID_MESSAGE},
      {"an unknown member", R"({"state":"rejected","version":16,"code":"invalid_request","x":1})",
       INVALID_MESSAGE},
      {"an unknown state", R"({"state":"Rejected","version":16,"code":"invalid_request"})", INVALID_MESSAGE},
      {"not JSON", "hello", INVALID_MESSAGE},
  };
  // The cases share one pair of sockets, so a refused body has to be read off whole too: bytes
  // left behind would be taken for the next frame's length.
  for (const auto& c : cases) {
    auto reply = read_after(frame(c.body));
    if (!c.error) {
      ASSERT_TRUE(reply.has_value()) << c.reason << ": " << describe(reply.error());
      EXPECT_TRUE(std::holds_alternative<protocol::response::Rejected>(*reply)) << c.reason;
    } else {
      ASSERT_FALSE(reply.has_value()) << c.reason;
      EXPECT_EQ(reply.error(), *c.error) << c.reason;
    }
  }
}

TEST_F(ReadResponse, RefusesFrameLengthsOutsideTheReplyLimitBeforeReadingTheBody) {
  // The reply limit is 6 * 1024 * 1024 = 6'291'456, so the second value is one too many. No body
  // follows, and a reader that went on to wait for it would never return.
  for (std::uint32_t length : {0u, 6'291'457u}) {
    const auto header = protocol::encode_length(length);
    auto reply = read_after(std::string(header.begin(), header.end()));
    ASSERT_FALSE(reply.has_value()) << length;
    EXPECT_EQ(reply.error(), INVALID_SIZE) << length;
  }
}

TEST_F(ReadResponse, ReadsAReplyOfExactlySixMebibytes) {
  const std::string head = R"({"state":"remix","version":16,"grant":")";
  const std::string tail = R"("})";
  // The filler takes what head and tail leave over, which brings the body to the limit exactly.
  const std::string body =
      head + std::string(protocol::MAX_RESPONSE_FRAME - head.size() - tail.size(), 'g') + tail;
  ASSERT_EQ(body.size(), 6'291'456u);
  // Written from another thread because a frame this size does not fit the socket's buffer: a
  // blocking write here would wait for a reader that has not started.
  std::thread peer([&] { boost::asio::write(far, boost::asio::buffer(frame(body))); });
  auto reply = orlume::testing::run(io, read_response(near));
  // Joined before the assertions: a failed ASSERT returns from the test, and destroying a thread
  // not yet joined ends the program.
  peer.join();
  ASSERT_TRUE(reply.has_value()) << describe(reply.error());
  EXPECT_TRUE(std::holds_alternative<protocol::response::Remix>(*reply));
}

TEST_F(ReadResponse, ReadsNothingBeyondItsFrame) {
  const std::string good = R"({"state":"rejected","version":16,"code":"invalid_request"})";
  auto reply = read_after(frame(good) + frame(good));
  ASSERT_TRUE(reply.has_value());
  // Both frames were waiting before the first read. Had that call taken more than its own frame,
  // the extra bytes would have gone with its reader and this one would start mid-frame.
  auto second = orlume::testing::run(io, read_response(near));
  EXPECT_TRUE(second.has_value()) << "the next frame is still whole on the stream";
}

TEST_F(ReadResponse, EndsWithUnexpectedEofWhenThePeerClosesInsideAFrame) {
  const std::string whole = frame(R"({"state":"rejected","version":16,"code":"invalid_request"})");
  const IoError cut_short = io_error(IoErrorKind::UnexpectedEof, "failed to fill whole buffer");
  struct Case {
    std::string reason;
    std::size_t sent;
    IoError error;
  };
  // The 4 length bytes are the boundary: an end before they are complete gives the bare kind, a
  // later one adds the text. Sending 20 bytes means the length and 16 bytes of body.
  const Case cases[] = {
      {"nothing sent", 0, IoError{IoErrorKind::UnexpectedEof, std::nullopt}},
      {"part of the length", 2, IoError{IoErrorKind::UnexpectedEof, std::nullopt}},
      {"the length alone", 4, cut_short},
      {"the length and part of the body", 20, cut_short},
      {"all but the last byte", whole.size() - 1, cut_short},
  };
  for (const auto& c : cases) {
    // A new pair for each case, as closing one end finishes the connection for good.
    Stream reading(io);
    Stream writing(io);
    boost::asio::local::connect_pair(reading, writing);
    boost::asio::write(writing, boost::asio::buffer(whole.data(), c.sent));
    // Bytes already written stay readable after the close, so the reader meets the end of the
    // stream only behind them.
    writing.close();
    auto reply = orlume::testing::run(io, read_response(reading));
    ASSERT_FALSE(reply.has_value()) << c.reason;
    EXPECT_EQ(reply.error(), c.error) << c.reason;
  }
}

TEST_F(ReadResponse, DeliversAFrameThatArrivesOneByteAtATime) {
  const std::string bytes = frame(R"({"state":"rejected","version":16,"code":"invalid_request"})");
  std::thread peer([&] {
    // The pause lets the reader catch up, so length and body both tend to arrive in pieces and the
    // reader has to go back to waiting inside the frame.
    for (char byte : bytes) {
      boost::asio::write(far, boost::asio::buffer(&byte, 1));
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  auto reply = orlume::testing::run(io, read_response(near));
  peer.join();
  EXPECT_TRUE(reply.has_value());
}

}  // namespace
}  // namespace orlume::client
