// The sender thread: one blocking request at a time with libcurl. The thread is ours alone, so a
// blocking client with a total time limit is all the runtime it needs.

#include <curl/curl.h>

#include <chrono>
#include <memory>

#include "orlume/core/log.hpp"
#include "orlume/crash/transport.hpp"

namespace orlume::crash {
namespace {

struct CurlDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeadersDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using Headers = std::unique_ptr<curl_slist, HeadersDeleter>;

// The response body is never read.
std::size_t discard(char*, std::size_t size, std::size_t count, void*) {
  return size * count;
}

double unix_seconds_now() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

Headers request_headers(const std::string& auth) {
  curl_slist* list = nullptr;
  for (const std::string& line :
       {"X-Sentry-Auth: " + auth, std::string("Content-Type: application/x-sentry-envelope"),
        std::string("Expect:")}) {
    curl_slist* grown = curl_slist_append(list, line.c_str());
    if (grown == nullptr) {
      curl_slist_free_all(list);
      return nullptr;
    }
    list = grown;
  }
  return Headers(list);
}

CurlHandle make_client(const std::string& url, const curl_slist* headers) {
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK || headers == nullptr) return nullptr;
  CurlHandle handle(curl_easy_init());
  if (!handle) return nullptr;
  CURL* h = handle.get();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_POST, 1L);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS,
                   static_cast<long>(std::chrono::milliseconds(kRequestLimit).count()));
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &discard);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  return handle;
}

// True when the endpoint took the envelope.
bool post(CURL* client, const std::string& envelope) {
  curl_easy_setopt(client, CURLOPT_POSTFIELDS, envelope.data());
  curl_easy_setopt(client, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(envelope.size()));
  const CURLcode outcome = curl_easy_perform(client);
  if (outcome != CURLE_OK) {
    log::warn(kTransportTarget, "crash_report_failed",
              {{"error_class", outcome == CURLE_OPERATION_TIMEDOUT ? "timeout" : "request"}});
    return false;
  }
  long status = 0;
  curl_easy_getinfo(client, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 200 && status <= 299) return true;
  log::warn(kTransportTarget, "crash_report_rejected", {{"status", status}});
  return false;
}

}  // namespace

void deliver(const Dsn& dsn, EnvelopeQueue& queue) {
  const std::string url = dsn.envelope_url();
  const Headers headers = request_headers(dsn.auth_header(unix_seconds_now(), kClientName));
  // Without a client, envelopes are still taken and counted down, but nothing is sent.
  const CurlHandle client = make_client(url, headers.get());
  while (auto envelope = queue.take()) {
    queue.finished(client && post(client.get(), *envelope));
  }
}

}  // namespace orlume::crash
