#include <pthread.h>

#include <system_error>

#include "orlume/crash/transport.hpp"

namespace orlume::crash {
namespace {

void sender_thread(Dsn dsn, std::shared_ptr<EnvelopeQueue> queue) {
  pthread_setname_np(pthread_self(), "crash-reports");
  deliver(dsn, *queue);
  queue->close();  // a thread that ended takes no more envelopes
}

}  // namespace

IoResult<std::shared_ptr<HttpTransport>> HttpTransport::start(Dsn dsn) {
  auto queue = std::make_shared<EnvelopeQueue>();
  std::shared_ptr<HttpTransport> transport(new HttpTransport(queue));
  try {
    transport->thread_ = std::thread(sender_thread, std::move(dsn), queue);
  } catch (const std::system_error& error) {
    return fail(IoError::from_error_code(error.code()));
  }
  return transport;
}

HttpTransport::~HttpTransport() {
  queue_->close();
  if (!thread_.joinable()) return;
  // An idle thread ends at once and is joined, so its TLS state is released before exit; a request
  // in flight may take up to its limit, and the thread owns what it uses, so it may finish alone.
  if (queue_->wait_idle(std::chrono::steady_clock::duration::zero())) {
    thread_.join();
  } else {
    thread_.detach();
  }
}

void HttpTransport::send_envelope(std::string envelope) {
  queue_->offer(std::move(envelope));
}

bool HttpTransport::flush(std::chrono::steady_clock::duration limit) {
  return queue_->wait_idle(limit);
}

}  // namespace orlume::crash
