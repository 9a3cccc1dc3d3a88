#include <gtest/gtest.h>

#include "orlume/client/request.hpp"
#include "orlume/testing/run.hpp"
#include "orlume/testing/scripted_daemon.hpp"

namespace orlume::client {
namespace {

using testing::ClientTest;

class SlowDeadline : public ClientTest {};

TEST_F(SlowDeadline, ACatalogRequestToASilentPeerTimesOutAtItsTwelveSecondDeadline) {
  testing::Peer peer(io, directory);
  peer.serve({testing::silent()});
  const auto started = std::chrono::steady_clock::now();
  auto reply = orlume::testing::run(io, request(directory, protocol::command::Catalog{}));
  const auto waited = std::chrono::steady_clock::now() - started;
  ASSERT_FALSE(reply.has_value());
  EXPECT_EQ(reply.error(), (IoError{IoErrorKind::TimedOut, std::nullopt}));
  // Not a timing figure: proves the 12 s kind did not fall back to the 2 s connect limit.
  EXPECT_GE(waited, std::chrono::seconds(11));
}

}  // namespace
}  // namespace orlume::client
