// The sender thread: one blocking request at a time. The thread is ours alone, so a blocking client
// with a total time limit is all the runtime it needs.

#include <chrono>

#include "orlume/core/http/client.hpp"
#include "orlume/core/log.hpp"
#include "orlume/crash/transport.hpp"

namespace orlume::crash {
namespace {

double seconds_since_epoch() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The response body is never read; no redirect is followed.
http::Request envelope_request(const Dsn& dsn) {
  return {.method = http::Method::post,
          .url = dsn.envelope_url(),
          .headers = {{"X-Sentry-Auth", dsn.auth_header(seconds_since_epoch(), kClientName)},
                      {"Content-Type", "application/x-sentry-envelope"}},
          .timeout = std::chrono::duration_cast<std::chrono::milliseconds>(kRequestLimit)};
}

// True when the endpoint took the envelope.
bool post(http::Client& client, http::Request& request, std::string envelope) {
  request.body = std::move(envelope);
  const auto response = client.send(request);
  if (!response) {
    log::warn(kTransportTarget, "crash_report_failed",
              {{"error_class", response.error().kind == IoErrorKind::TimedOut ? "timeout" : "request"}});
    return false;
  }
  if (http::is_success(response->status)) return true;
  log::warn(kTransportTarget, "crash_report_rejected", {{"status", response->status}});
  return false;
}

}  // namespace

void deliver(const Dsn& dsn, EnvelopeQueue& queue) {
  auto request = envelope_request(dsn);
  // Without a client, envelopes are still taken and counted down, but nothing is sent.
  auto client = http::Client::create();
  while (auto envelope = queue.take()) {
    queue.finished(client && post(*client, request, std::move(*envelope)));
  }
}

}  // namespace orlume::crash
