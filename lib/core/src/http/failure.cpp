// The failure mapping of the HTTP client: libcurl's codes and HTTP statuses to IoError kinds.

#include "curl_failure.hpp"
#include "orlume/core/http/client.hpp"

namespace orlume::http {
namespace detail {

// Codes with no case of their own, TLS failures among them, become Other; their text still tells
// them apart, as curl_failure() adds libcurl's words.
IoErrorKind kind_of(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return IoErrorKind::TimedOut;
    case CURLE_COULDNT_CONNECT:
      return IoErrorKind::ConnectionRefused;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return IoErrorKind::NotFound;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return IoErrorKind::InvalidInput;
    case CURLE_SEND_ERROR:
      return IoErrorKind::BrokenPipe;
    case CURLE_RECV_ERROR:
      return IoErrorKind::ConnectionReset;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      return IoErrorKind::UnexpectedEof;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_TOO_MANY_REDIRECTS:
      return IoErrorKind::InvalidData;
    case CURLE_OUT_OF_MEMORY:
      return IoErrorKind::OutOfMemory;
    default:
      return IoErrorKind::Other;
  }
}

IoError curl_failure(CURLcode code) {
  // The text is a constant string inside libcurl, so nothing has to be freed.
  return io_error(kind_of(code), curl_easy_strerror(code));
}

}  // namespace detail

namespace {

// Single statuses come before the range: 404 is NotFound and 408 TimedOut, while 429 falls to
// InvalidInput. Outside 400 to 499 the rest is Other, such as 500, but 504 counts as a timeout.
IoErrorKind kind_of_status(long status) {
  switch (status) {
    case 401:
    case 403:
      return IoErrorKind::PermissionDenied;
    case 404:
    case 410:
      return IoErrorKind::NotFound;
    case 408:
    case 504:
      return IoErrorKind::TimedOut;
    default:
      return status >= 400 && status <= 499 ? IoErrorKind::InvalidInput : IoErrorKind::Other;
  }
}

}  // namespace

IoError status_failure(long status) {
  return io_error(kind_of_status(status), "the server answered with HTTP status " + std::to_string(status));
}

// send() treats any status as an outcome; callers that want only success wrap it in this. A
// transport failure passes through unchanged, and the status is read only when a response exists.
IoResult<Response> successful(IoResult<Response> outcome) {
  if (outcome && !is_success(outcome->status)) return fail(status_failure(outcome->status));
  return outcome;
}

}  // namespace orlume::http
