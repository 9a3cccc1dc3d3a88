// GET against the loopback server: sizes, caps, statuses and the Accept header.

#include "orlume/platform/updater/http.hpp"

#include <gtest/gtest.h>

#include "orlume/platform/updater/testing/loopback.hpp"

namespace orlume::platform::updater::http {
namespace {

namespace t = updater::testing;

// Serves a 10,000-byte blob from a temporary folder. The tests reach it through two routes: /files
// announces its size, /stream does not.
class LoopbackGet : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(server_.port(), 0);
    t::write_file(folder_.path() / "blob", std::string(10'000, 'x'));
  }
  // The default cap of 1,048,576 bytes is far above the blob, so a test meets the cap only by
  // passing a smaller one.
  Request request(std::string path, std::uint64_t max = 1 << 20) {
    return {.url = server_.url(path),
            .headers = {},
            .accept = "application/octet-stream",
            .max_bytes = max,
            .user_agent = "test-agent/1"};
  }

  // Must stay before server_, whose initialiser uses its path. Members are destroyed in reverse,
  // so the folder also outlives the server.
  t::TempFolder folder_;
  t::LoopbackServer server_{folder_.path()};
};

TEST_F(LoopbackGet, ReportsEachChunkWithTheAnnouncedSize) {
  std::uint64_t received = 0;
  std::vector<std::optional<std::uint64_t>> totals;
  auto body = get(request("/files/blob"), [&](std::size_t chunk, std::optional<std::uint64_t> total) {
    received += chunk;
    totals.push_back(total);
  });
  ASSERT_TRUE(body) << describe(body.error());
  EXPECT_EQ(body->size(), 10'000u);
  EXPECT_EQ(received, 10'000u);
  // Without this the loop below would pass on an empty list, that is, if the hook had not run at
  // all.
  ASSERT_FALSE(totals.empty());
  for (auto total : totals) EXPECT_EQ(total, 10'000u);
}

TEST_F(LoopbackGet, ReportsNoSizeWithoutContentLength) {
  std::vector<std::optional<std::uint64_t>> totals;
  auto body = get(request("/stream/blob"),
                  [&](std::size_t, std::optional<std::uint64_t> total) { totals.push_back(total); });
  ASSERT_TRUE(body) << describe(body.error());
  EXPECT_EQ(body->size(), 10'000u);
  ASSERT_FALSE(totals.empty());
  for (auto total : totals) EXPECT_EQ(total, std::nullopt);
}

TEST_F(LoopbackGet, RefusesAnAnnouncedSizeOverTheCapBeforeReadingTheBody) {
  bool any_chunk = false;
  // One byte below the blob's 10,000, so the announced size alone is enough to refuse it. The
  // untouched flag shows that no part of the body was reported.
  auto body = get(request("/files/blob", 9'999),
                  [&](std::size_t, std::optional<std::uint64_t>) { any_chunk = true; });
  ASSERT_FALSE(body);
  EXPECT_EQ(body.error().kind, ErrorKind::TooLarge);
  EXPECT_FALSE(any_chunk);
}

// With no announced size, the excess can show only while the body is being read.
TEST_F(LoopbackGet, StopsAnUnannouncedBodyAtTheCap) {
  auto body = get(request("/stream/blob", 5'000));
  ASSERT_FALSE(body);
  EXPECT_EQ(body.error().kind, ErrorKind::TooLarge);
}

TEST_F(LoopbackGet, FailsOnStatusesOutsideTwoHundredsNamingTheStatus) {
  // 204 is the counter-example: a success status without the blob still gives a result.
  for (int status : {204, 404, 500}) {
    auto body = get(request("/status/" + std::to_string(status)));
    if (status == 204) {
      EXPECT_TRUE(body);
      continue;
    }
    ASSERT_FALSE(body) << status;
    EXPECT_EQ(body.error().text, "the server answered with HTTP status " + std::to_string(status));
  }
}

TEST_F(LoopbackGet, SendsTheDefaultAcceptOnlyWhenNoneIsGiven) {
  ASSERT_TRUE(get(request("/files/blob")));
  auto own = request("/files/blob");
  // Lower case on purpose: the caller's header must replace the default whatever its spelling, not
  // be sent beside it.
  own.headers = {{"accept", "text/plain"}};
  ASSERT_TRUE(get(own));
  auto lines = server_.requests();
  ASSERT_EQ(lines.size(), 2u);
  // The server records path, Accept value and user agent, separated by tabs.
  EXPECT_EQ(lines[0], "/files/blob\tapplication/octet-stream\ttest-agent/1");
  EXPECT_EQ(lines[1], "/files/blob\ttext/plain\ttest-agent/1");
}

TEST(ContentLength, ReadsOnlyUnsignedDecimalNumbers) {
  EXPECT_EQ(content_length("0"), 0u);
  EXPECT_EQ(content_length("18446744073709551615"), 18446744073709551615ull);
  // The two long numbers are the edge of 64 bits: 2^64 - 1 is read, 2^64 is refused. "12 " shows
  // that trailing characters are not ignored.
  for (const char* bad : {"", "-1", "+1", "1e3", "12 ", "18446744073709551616", "0x10"}) {
    EXPECT_EQ(content_length(bad), std::nullopt) << bad;
  }
}

TEST(Unreachable, ConnectionFailuresAreNetworkErrors) {
  t::TempFolder folder;
  int port = 0;
  {
    // The inner block ends the server before the request, leaving a port that was just in use but
    // should have no listener.
    t::LoopbackServer server(folder.path());
    port = server.port();
  }
  auto body = get({.url = "http://127.0.0.1:" + std::to_string(port) + "/files/x", .max_bytes = 10});
  ASSERT_FALSE(body);
  EXPECT_EQ(body.error().kind, ErrorKind::Network);
}

}  // namespace
}  // namespace orlume::platform::updater::http
