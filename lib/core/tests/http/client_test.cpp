// The HTTP client against a real loopback server: requests as sent, bodies under a cap, statuses,
// redirects and transfer failures.

#include "orlume/core/http/client.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <filesystem>

#include "orlume/testing/loopback_http.hpp"

namespace orlume::http {
namespace {

using orlume::testing::HttpReply;
using orlume::testing::HttpRequest;
using orlume::testing::LoopbackHttpServer;

// Served with /status/N for each status alike, and not empty, so a dropped body can be told from a
// kept one.
constexpr std::string_view kBody = "0123456789";

// The number after the last "/" of a target.
std::size_t trailing_number(std::string_view target) {
  // Stays 0 when no number can be read, since from_chars leaves it untouched and its error is not
  // looked at: "/bytes/" gives an empty body.
  std::size_t number = 0;
  // Without a "/" rfind gives npos, and adding 1 wraps to 0, so the whole target is taken as the
  // number.
  const auto digits = target.substr(target.rfind('/') + 1);
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return number;
}

// Gives each test its own server and client. The tests ask through client_, the server answers
// through route(), and server_.requests() then shows what really arrived.
class HttpClient : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests may use client_ without
  // checking it.
  void SetUp() override {
    ASSERT_NE(server_.port(), 0);
    auto client = Client::create();
    ASSERT_TRUE(client) << describe(client.error());
    client_.emplace(std::move(*client));
  }

  // /bytes/N and /stream/N: N bytes, announced or not; /status/N: that status with a body;
  // /redirect: to /bytes/10 on plain HTTP; /silent: no answer; anything else echoes the body.
  HttpReply route(const HttpRequest& request) {
    const std::string_view target = request.target;
    if (target.starts_with("/bytes/")) return {.body = std::string(trailing_number(target), 'x')};
    if (target.starts_with("/stream/")) {
      return {.body = std::string(trailing_number(target), 'x'), .announce_length = false};
    }
    if (target.starts_with("/status/")) {
      return {.status = static_cast<int>(trailing_number(target)), .body = std::string(kBody)};
    }
    // The Location is a full plain-HTTP address on this same server, so a client that followed it
    // would leave a second entry in requests().
    if (target == "/redirect") return {.status = 302, .headers = {{"Location", server_.url("/bytes/10")}}};
    if (target == "/silent") return {.silent = true};
    return {.body = request.body};
  }

  // The default cap is 1 << 20, or 1,048,576 bytes, well above the bodies served here. Passing
  // nullopt does not lift the cap but has the body dropped.
  IoResult<Response> get(std::string_view path, std::optional<std::uint64_t> max = 1 << 20,
                         const ChunkHook& on_chunk = {}) {
    return client_->send({.url = server_.url(path), .max_body_bytes = max}, on_chunk);
  }

  // The handler holds `this` and route() uses server_ itself, so the fixture must stay where it
  // was built. Declared before client_, the server is destroyed after it.
  LoopbackHttpServer server_{[this](const HttpRequest& request) { return route(request); }};
  // Optional because Client::create() can fail; SetUp fills it.
  std::optional<Client> client_;
};

TEST_F(HttpClient, SendsTheMethodHeadersAgentAndBodyAsGiven) {
  auto posted = client_->send({.method = Method::post,
                               .url = server_.url("/echo"),
                               .headers = {{"Content-Type", "application/json"}, {"X-Trace", "t1"}},
                               .body = R"({"a":1})",
                               .user_agent = "test-agent/1",
                               .max_body_bytes = 100});
  ASSERT_TRUE(posted) << describe(posted.error());
  EXPECT_EQ(posted->status, 200);
  EXPECT_EQ(posted->body, R"({"a":1})");
  // A second request on the same client with nothing set, so the checks on requests[1] show that
  // the method and agent of the first do not carry over.
  ASSERT_TRUE(get("/echo"));

  const auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].body, R"({"a":1})");
  // Names are looked up in lower case although the request gave them as Content-Type and X-Trace.
  EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
  EXPECT_EQ(requests[0].headers.at("x-trace"), "t1");
  EXPECT_EQ(requests[0].headers.at("user-agent"), "test-agent/1");
  EXPECT_FALSE(requests[0].headers.contains("expect"));
  EXPECT_EQ(requests[1].method, "GET");
  EXPECT_EQ(requests[1].target, "/echo");
  // No agent was given, so no such header goes out, neither a default one nor "test-agent/1" from
  // before.
  EXPECT_FALSE(requests[1].headers.contains("user-agent"));
}

// The descriptors of this process connected to `port` on the loopback address.
std::vector<int> sockets_connected_to(std::uint16_t port) {
  std::vector<int> found;
  // Linux lists each open descriptor of the process here as an entry named by its number, hence
  // the stoi.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int fd = std::stoi(entry.path().filename().string());
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    // getpeername fails for files, pipes and listening sockets, which filters them out. The family
    // is checked before the port is read as IPv4. The server's own end of a connection has the
    // client's port as its peer, so it does not match.
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 && peer.sin_family == AF_INET &&
        ntohs(peer.sin_port) == port)
      found.push_back(fd);
  }
  return found;
}

TEST_F(HttpClient, OpensItsConnectionsCloseOnExecSoNoChildInheritsThem) {
  std::vector<int> open_during_transfer;
  bool all_close_on_exec = true;
  // The descriptors are looked at from inside the chunk hook, because the connection is certain to
  // be open while its body is arriving.
  auto response = get("/bytes/100000", 1 << 20, [&](std::size_t, std::optional<std::uint64_t>) {
    for (int fd : sockets_connected_to(server_.port())) {
      open_during_transfer.push_back(fd);
      all_close_on_exec = all_close_on_exec && (::fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0;
    }
  });
  ASSERT_TRUE(response) << describe(response.error());
  // Without this check the next one would pass even if no connection had been found, as the flag
  // starts out true.
  EXPECT_FALSE(open_during_transfer.empty());
  EXPECT_TRUE(all_close_on_exec);
}

TEST_F(HttpClient, ReportsEachKeptChunkWithTheAnnouncedSizeOrNone) {
  struct Case {
    std::string path;
    std::optional<std::uint64_t> announced;
  } cases[] = {{"/bytes/100000", 100'000}, {"/stream/100000", std::nullopt}};
  for (const auto& c : cases) {
    std::uint64_t received = 0;
    std::vector<std::optional<std::uint64_t>> totals;
    auto response = get(c.path, 1 << 20, [&](std::size_t chunk, std::optional<std::uint64_t> total) {
      // Chunks are counted as increments, not as a running total: their sum must come to the full
      // 100,000 bytes.
      received += chunk;
      totals.push_back(total);
    });
    ASSERT_TRUE(response) << describe(response.error());
    EXPECT_EQ(response->body, std::string(100'000, 'x')) << c.path;
    EXPECT_EQ(received, 100'000u) << c.path;
    // The loop below would pass on an empty list, so at least one report is required first.
    ASSERT_FALSE(totals.empty()) << c.path;
    for (auto total : totals) EXPECT_EQ(total, c.announced) << c.path;
  }
}

TEST_F(HttpClient, RefusesABodyOverTheCapBeforeReadingItWhenAnnouncedAndAtTheCapOtherwise) {
  // An announced 10,000 is over 9,999 before a byte of the body is read, so no chunk may be
  // reported. The stream announces nothing, so it can be refused only once more than 5,000 bytes
  // have come.
  struct Case {
    std::string path;
    std::uint64_t max;
    bool refused_before_reading;
  } cases[] = {{"/bytes/10000", 9'999, true}, {"/stream/10000", 5'000, false}};
  for (const auto& c : cases) {
    bool any_chunk = false;
    auto response = get(c.path, c.max, [&](std::size_t, std::optional<std::uint64_t>) { any_chunk = true; });
    ASSERT_FALSE(response) << c.path;
    EXPECT_EQ(response.error(), io_error(IoErrorKind::FileTooLarge,
                                         "the response is larger than " + std::to_string(c.max) + " bytes"));
    // Reads as "if refused before reading, then no chunk". The streamed case may report chunks or
    // not, so it is left open.
    EXPECT_TRUE(!c.refused_before_reading || !any_chunk) << c.path;
  }
  // The cap is inclusive: 10,000 bytes pass a cap of 10,000, while 9,999 refused the same body
  // above.
  ASSERT_TRUE(get("/bytes/10000", 10'000)) << "a body of exactly the cap is kept";
}

TEST_F(HttpClient, ReadsAndDropsTheBodyWithoutACap) {
  // The transfer still ends as a success with its status; just the 100,000 bytes are missing from
  // the response.
  auto response = get("/bytes/100000", std::nullopt);
  ASSERT_TRUE(response) << describe(response.error());
  EXPECT_EQ(response->status, 200);
  EXPECT_EQ(response->body, "");
}

TEST_F(HttpClient, GivesEveryStatusAsTheResponseAndKeepsOnlyTheBodiesOfTwoHundreds) {
  struct Case {
    long status;
    std::string body;
  } cases[] = {{200, std::string(kBody)}, {201, std::string(kBody)}, {302, ""}, {404, ""}, {500, ""}};
  // The server sends the same ten bytes each time, so an empty body for 302, 404 or 500 is the
  // client's doing. The hook has to agree: it is called when the body is kept and stays silent
  // when it is dropped.
  for (const auto& c : cases) {
    std::size_t chunks = 0;
    auto response = get("/status/" + std::to_string(c.status), 1 << 20, [&](std::size_t, auto) { ++chunks; });
    ASSERT_TRUE(response) << c.status << ": " << describe(response.error());
    EXPECT_EQ(response->status, c.status);
    EXPECT_EQ(response->body, c.body) << c.status;
    EXPECT_EQ(chunks > 0, !c.body.empty()) << c.status;
  }
}

TEST_F(HttpClient, RefusesRedirectsUnlessAskedAndThenFollowsOnlyToHttps) {
  // With the default setting a redirect is an ordinary response, not an error, and the caller sees
  // the 302 itself.
  auto refused = client_->send({.url = server_.url("/redirect"), .max_body_bytes = 100});
  ASSERT_TRUE(refused) << describe(refused.error());
  EXPECT_EQ(refused->status, 302);

  // Following is allowed here, but the target is plain HTTP, so the whole request fails instead of
  // handing back the 302.
  auto to_plain_http = client_->send(
      {.url = server_.url("/redirect"), .redirects = Redirects::follow_https, .max_body_bytes = 100});
  ASSERT_FALSE(to_plain_http);
  EXPECT_EQ(to_plain_http.error().kind, IoErrorKind::InvalidInput);
  // The two requests are the two for /redirect; following either would have added a third, for
  // /bytes/10.
  EXPECT_EQ(server_.requests().size(), 2u) << "the plain-HTTP target is never asked";
}

TEST_F(HttpClient, TurnsTransferFailuresIntoIoErrorsAndGoesOnAfterThem) {
  using namespace std::chrono_literals;
  // The first two cases fail on the network, one for want of a listener and one by running out its
  // 200 ms. The last two fail on the address itself: a scheme that is not accepted and an IPv6
  // bracket that is never closed.
  struct Case {
    const char* why;
    Request request;
    IoErrorKind kind;
  } cases[] = {
      {"nothing listens",
       {.url = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unused_port()) + "/x"},
       IoErrorKind::ConnectionRefused},
      {"no answer within the time limit",
       {.url = server_.url("/silent"), .timeout = 200ms},
       IoErrorKind::TimedOut},
      {"a scheme other than HTTP", {.url = "ftp://127.0.0.1/x"}, IoErrorKind::InvalidInput},
      {"no address at all", {.url = "http://[::1/x"}, IoErrorKind::InvalidInput},
  };
  // The cases run one after another on the same client, so each also starts from the state the
  // failure before it left behind.
  for (const auto& c : cases) {
    auto response = client_->send(c.request);
    ASSERT_FALSE(response) << c.why;
    EXPECT_EQ(response.error().kind, c.kind) << c.why << ": " << describe(response.error());
    EXPECT_TRUE(response.error().text.has_value()) << c.why;
  }
  // An ordinary request must still succeed after four failures in a row.
  EXPECT_TRUE(get("/bytes/10"));
}

TEST(HttpStatus, StandsForTheFailureOfItsClass) {
  // Most client errors become InvalidInput, 429 among them, and server errors Other. The
  // exceptions are 401 and 403 for permission, 404 and 410 for a missing thing, and 408 and 504
  // for time. A 302 counts as a failure too, of kind Other.
  struct Case {
    long status;
    IoErrorKind kind;
  } cases[] = {
      {400, IoErrorKind::InvalidInput},
      {401, IoErrorKind::PermissionDenied},
      {403, IoErrorKind::PermissionDenied},
      {404, IoErrorKind::NotFound},
      {408, IoErrorKind::TimedOut},
      {410, IoErrorKind::NotFound},
      {429, IoErrorKind::InvalidInput},
      {500, IoErrorKind::Other},
      {503, IoErrorKind::Other},
      {504, IoErrorKind::TimedOut},
      {302, IoErrorKind::Other},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(status_failure(c.status),
              io_error(c.kind, "the server answered with HTTP status " + std::to_string(c.status)));
    // successful() turns such a response into exactly the error of status_failure(), and the body
    // is lost on the way.
    EXPECT_EQ(successful(Response{c.status, "body"}), fail(status_failure(c.status))) << c.status;
  }
  // Both ends of the accepted range are tried, 200 and 299.
  for (long status : {200L, 204L, 299L}) {
    EXPECT_EQ(successful(Response{status, "body"})->body, "body") << status;
  }
  const IoError refused = io_error(IoErrorKind::ConnectionRefused, "refused");
  // A request that had already failed passes through unchanged, so its error is not replaced by
  // one about a status.
  EXPECT_EQ(successful(fail(refused)).error(), refused);
}

TEST(HeaderNames, CompareWithoutRegardToCase) {
  EXPECT_TRUE(same_header_name("Content-Length", "content-length"));
  EXPECT_TRUE(same_header_name("ACCEPT", "accept"));
  // A name that is just the start of the other is not equal, so the lengths must count as well as
  // the letters.
  EXPECT_FALSE(same_header_name("Accept", "Accept-Encoding"));
  EXPECT_FALSE(same_header_name("Accept", "Acceqt"));
}

TEST(ContentLength, ReadsOnlyUnsignedDecimalNumbers) {
  EXPECT_EQ(content_length("0"), 0u);
  // This is the largest 64-bit value. One more, in the list below, must give nullopt and not wrap
  // round to 0.
  EXPECT_EQ(content_length("18446744073709551615"), 18446744073709551615ull);
  // The whole text has to be digits: a sign, an exponent, a hex prefix or one trailing space
  // spoils it, and an empty text is not read as 0.
  for (const char* bad : {"", "-1", "+1", "1e3", "12 ", "18446744073709551616", "0x10"}) {
    EXPECT_EQ(content_length(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace orlume::http
