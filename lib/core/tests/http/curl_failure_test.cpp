/*
 * Checks, code by code, that a libcurl transfer result becomes the expected kind of I/O error and
 * carries libcurl's own description as its text.
 */
#include "curl_failure.hpp"

#include <gtest/gtest.h>

namespace orlume::http::detail {
namespace {

TEST(CurlFailure, MapsEachTransferCodeToItsKindWithLibcurlsWords) {
  // Several codes share a kind: a host and a proxy that cannot be resolved are both NotFound, and
  // an empty and a cut-off answer both UnexpectedEof. The two TLS failures have no kind of their
  // own and come out as Other.
  struct Case {
    CURLcode code;
    IoErrorKind kind;
  } cases[] = {
      {CURLE_OPERATION_TIMEDOUT, IoErrorKind::TimedOut},
      {CURLE_COULDNT_CONNECT, IoErrorKind::ConnectionRefused},
      {CURLE_COULDNT_RESOLVE_HOST, IoErrorKind::NotFound},
      {CURLE_COULDNT_RESOLVE_PROXY, IoErrorKind::NotFound},
      {CURLE_UNSUPPORTED_PROTOCOL, IoErrorKind::InvalidInput},
      {CURLE_URL_MALFORMAT, IoErrorKind::InvalidInput},
      {CURLE_SEND_ERROR, IoErrorKind::BrokenPipe},
      {CURLE_RECV_ERROR, IoErrorKind::ConnectionReset},
      {CURLE_GOT_NOTHING, IoErrorKind::UnexpectedEof},
      {CURLE_PARTIAL_FILE, IoErrorKind::UnexpectedEof},
      {CURLE_WEIRD_SERVER_REPLY, IoErrorKind::InvalidData},
      {CURLE_TOO_MANY_REDIRECTS, IoErrorKind::InvalidData},
      {CURLE_OUT_OF_MEMORY, IoErrorKind::OutOfMemory},
      {CURLE_SSL_CONNECT_ERROR, IoErrorKind::Other},
      {CURLE_PEER_FAILED_VERIFICATION, IoErrorKind::Other},
  };
  for (const auto& c : cases) {
    // The expected text is asked from libcurl at run time, so the test does not depend on the
    // wording of one release.
    EXPECT_EQ(curl_failure(c.code), io_error(c.kind, curl_easy_strerror(c.code)))
        << curl_easy_strerror(c.code);
  }
}

}  // namespace
}  // namespace orlume::http::detail
