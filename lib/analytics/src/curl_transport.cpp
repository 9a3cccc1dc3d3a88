/*
 * Sends a JSON body by HTTP POST through libcurl and reports the response status. create() sets up
 * one easy handle, its header list and the timeout, and post_json() reuses them for later
 * requests. libcurl forbids using an easy handle from two threads at once, so calls that share a
 * Handle must not overlap.
 */
#include "orlume/analytics/curl_transport.hpp"

#include <curl/curl.h>

#include <mutex>

namespace orlume::analytics {

namespace {

// Without a write callback libcurl prints the body to stdout; returning less than size * count
// would abort the transfer.
std::size_t discard(char*, std::size_t size, std::size_t count, void*) {
  return size * count;
}

IoError curl_failure(CURLcode code) {
  const IoErrorKind kind = code == CURLE_OPERATION_TIMEDOUT    ? IoErrorKind::TimedOut
                           : code == CURLE_COULDNT_CONNECT     ? IoErrorKind::ConnectionRefused
                           : code == CURLE_COULDNT_RESOLVE_HOST ? IoErrorKind::NotFound
                                                                : IoErrorKind::Other;
  return io_error(kind, curl_easy_strerror(code));
}

}  // namespace

struct CurlTransport::Handle {
  struct EasyDelete {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
  };
  struct ListDelete {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
  };
  std::unique_ptr<CURL, EasyDelete> easy;
  std::unique_ptr<curl_slist, ListDelete> headers;
  std::chrono::milliseconds timeout{};
};

IoResult<CurlTransport> CurlTransport::create(std::chrono::milliseconds timeout) {
  // A local static is initialised once even when threads race here, and a failed result is kept
  // for later calls.
  static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (global != CURLE_OK) return fail(curl_failure(global));
  auto handle = std::make_shared<Handle>();
  handle->easy.reset(curl_easy_init());
  if (!handle->easy) return fail(io_error(IoErrorKind::Other, "no HTTP client"));
  handle->headers.reset(curl_slist_append(nullptr, "Content-Type: application/json"));
  if (!handle->headers) return fail(io_error(IoErrorKind::OutOfMemory, "no request headers"));
  handle->timeout = timeout;
  return CurlTransport(std::move(handle));
}

IoResult<long> CurlTransport::post_json(const std::string& url, const std::string& body) {
  CURL* easy = handle_->easy.get();
  // Reset clears the previous request's options but keeps open connections, so each option has to
  // be set again below.
  curl_easy_reset(easy);
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_POST, 1L);
  // libcurl keeps this pointer without copying, so body must stay alive and unchanged until the
  // perform call returns.
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, handle_->headers.get());
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(handle_->timeout.count()));
  // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
  const CURLcode outcome = curl_easy_perform(easy);
  // Only transport errors fail here; a 404 or 500 answer, or an unfollowed 302, is returned as a
  // status.
  if (outcome != CURLE_OK) return fail(curl_failure(outcome));
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

}  // namespace orlume::analytics
