/*
 * Runs the frame reader and writer over real connected local sockets and checks the bytes that
 * cross and the error that comes back. The fixture's far socket is driven with blocking calls on
 * the test's thread, while the code under test runs to its end on the shared io_context through
 * testing::run. A test must therefore send what a read needs beforehand, or send it from another
 * thread.
 */
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/local/connect_pair.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "orlume/core/json/value.hpp"
#include "orlume/protocol/frame.hpp"
#include "orlume/testing/run.hpp"
#include "orlume/testing/streams.hpp"

namespace orlume::protocol {
namespace {

using testing::Socket;

// The length is written as given, whatever the size of the body, so a test can announce more bytes
// than it sends.
std::string frame_bytes(std::uint32_t length, const std::string& body) {
  const auto header = encode_length(length);
  return std::string(header.begin(), header.end()) + body;
}

// Two connected sockets: `near` is the side under test, `far` plays the peer with blocking calls.
class FrameIo : public ::testing::Test {
 protected:
  FrameIo() { boost::asio::local::connect_pair(near, far); }

  void peer_sends(const std::string& bytes) { boost::asio::write(far, boost::asio::buffer(bytes)); }
  void peer_closes() { far.close(); }
  // Closing near first is what ends the read, which otherwise waits for more bytes. The end of the
  // stream arrives as an error code, so the code is taken and not checked. Near is unusable
  // afterwards.
  std::string peer_receives_all() {
    near.close();
    std::string received;
    boost::system::error_code code;
    boost::asio::read(far, boost::asio::dynamic_buffer(received), code);
    return received;
  }
  // Blocks until exactly count bytes have arrived, so ask only for bytes already sent.
  std::string remaining_for_near(std::size_t count) {
    std::string rest(count, '\0');
    boost::asio::read(near, boost::asio::buffer(rest));
    return rest;
  }

  boost::asio::io_context io;
  Socket near{io};
  Socket far{io};
};

// The cases share one connection, so each must leave it empty for the next. The refused read takes
// the four length bytes, and remaining_for_near takes the two body bytes; if these stayed behind,
// the next read would see them as the start of a length.
TEST_F(FrameIo, LengthsOutsideOneToTheLimitAreRefusedWithoutReadingTheBody) {
  struct Case {
    std::string reason;
    std::uint32_t length;
  };
  const Case cases[] = {
      {"an empty frame", 0}, {"one byte over six mebibytes", 6'291'457}, {"the largest length", 0xFFFFFFFF}};
  for (const auto& c : cases) {
    peer_sends(frame_bytes(c.length, "{}"));
    auto body = testing::run(io, read_frame(near, MAX_RESPONSE_FRAME));
    ASSERT_FALSE(body.has_value()) << c.reason;
    EXPECT_EQ(body.error(), io_error(IoErrorKind::InvalidData, "invalid desktop frame size")) << c.reason;
    EXPECT_EQ(remaining_for_near(2), "{}") << c.reason << ": the body stays unread";
  }
}

TEST_F(FrameIo, AFrameOfExactlyTheLimitIsRead) {
  const std::string body(MAX_RESPONSE_FRAME, 'x');
  // Six mebibytes can exceed what the socket buffers hold, so a blocking write on this thread
  // could wait forever for a reader.
  std::thread peer([&] { peer_sends(frame_bytes(MAX_RESPONSE_FRAME, body)); });
  auto read = testing::run(io, read_frame(near, MAX_RESPONSE_FRAME));
  // Joined before the first assertion, because leaving the test with a joinable thread would
  // terminate the process.
  peer.join();
  ASSERT_TRUE(read.has_value()) << describe(read.error());
  EXPECT_EQ(read->size(), MAX_RESPONSE_FRAME);
}

TEST_F(FrameIo, EndOfStreamInsideTheFrameIsUnexpectedEof) {
  struct Case {
    std::string reason;
    std::string bytes;
  };
  const Case cases[] = {
      {"nothing at all", ""},
      {"two of the four length bytes", frame_bytes(10, "").substr(0, 2)},
      {"half of the body", frame_bytes(10, "12345")},
  };
  for (const auto& c : cases) {
    // Each case closes its writer to end the stream, so it needs a pair of its own instead of the
    // fixture's.
    Socket reader(io), writer(io);
    boost::asio::local::connect_pair(reader, writer);
    boost::asio::write(writer, boost::asio::buffer(c.bytes));
    writer.close();
    auto body = testing::run(io, read_frame(reader, MAX_RESPONSE_FRAME));
    ASSERT_FALSE(body.has_value()) << c.reason;
    EXPECT_EQ(body.error().kind, IoErrorKind::UnexpectedEof) << c.reason;
  }
}

// The frame is 4 + 7 = 11 bytes, few enough to wait in the socket until the reading half starts.
// Both halves have to loop over partial transfers to finish.
TEST_F(FrameIo, AStreamTakingOneByteAtATimeStillDeliversTheFrame) {
  testing::PieceStream trickle_out(near, 1);
  auto sent = testing::run(io, write_frame(trickle_out, R"({"a":1})", 4096));
  ASSERT_TRUE(sent.has_value()) << describe(sent.error());

  testing::PieceStream trickle_in(far, 1);
  auto body = testing::run(io, read_frame(trickle_in, 4096));
  ASSERT_TRUE(body.has_value()) << describe(body.error());
  EXPECT_EQ(*body, R"({"a":1})");
}

TEST_F(FrameIo, AStreamThatTakesNothingFailsWithWriteZero) {
  testing::PieceStream stuck(near, 0);
  auto sent = testing::run(io, write_frame(stuck, "{}", 4096));
  ASSERT_FALSE(sent.has_value());
  EXPECT_EQ(sent.error(), (IoError{IoErrorKind::WriteZero, std::nullopt}));
}

TEST_F(FrameIo, ABodyOfExactlyTheLimitIsSentAndOneMoreByteSendsNothing) {
  // A JSON string of n characters is n + 2 bytes of body.
  auto exact = testing::run(io, write_bounded(near, json::Value::string(std::string(4094, 'a')), 4096));
  ASSERT_TRUE(exact.has_value()) << describe(exact.error());
  // 4095 characters and two quotes make 4097 bytes, one over the limit.
  auto over = testing::run(io, write_bounded(near, json::Value::string(std::string(4095, 'a')), 4096));
  ASSERT_FALSE(over.has_value());
  EXPECT_EQ(over.error(), io_error(IoErrorKind::Other, "desktop message too large"));

  const auto received = peer_receives_all();
  // A length header sent for the refused body would show here as 4104 bytes.
  EXPECT_EQ(received.size(), 4u + 4096u) << "only the first frame reached the peer";
}

// SIGPIPE is ignored for the rest of the process, so that a failed write is reported as an error
// and cannot end the test run.
TEST_F(FrameIo, AWriteToAClosedPeerFailsWithBrokenPipe) {
  ::signal(SIGPIPE, SIG_IGN);
  peer_closes();
  auto sent = testing::run(io, write_frame(near, std::string(100'000, 'x'), MAX_RESPONSE_FRAME));
  ASSERT_FALSE(sent.has_value());
  EXPECT_EQ(sent.error().kind, IoErrorKind::BrokenPipe);
}

TEST(FrameLength, IsFourBytesBigEndian) {
  EXPECT_EQ(encode_length(0x01020304), (FrameHeader{1, 2, 3, 4}));
  EXPECT_EQ(decode_length(FrameHeader{0, 0x60, 0, 0}), 6'291'456u);
}

}  // namespace
}  // namespace orlume::protocol
