/*
 * Runs the two pipe ends of a presenter on two detached threads. The writer takes messages from
 * the Outbox and sends each as JSON text followed by a newline, until the outbox gives no more or
 * a write fails. The reader cuts the output into lines, starts receive on the runtime for each
 * parsed message and waits for it, so messages are handled in the order they arrive. When its loop
 * ends, it reports the surface closed for its epoch.
 */
#include "presenter_lines.hpp"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include <boost/asio/use_future.hpp>

#include "orlume/core/async/runtime.hpp"
#include "orlume/core/json/write.hpp"
#include "orlume/native/game_checkout/purchases.hpp"
#include "orlume/presenter_protocol/line_buffer.hpp"

namespace orlume::native::purchase {
namespace {

constexpr std::size_t kReadChunk = 8'192;

// write may take only part of the bytes, so the rest is offered again: of 10,000 bytes with 4,096
// taken, 5,904 go round once more. Empty input succeeds without a call.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A write to a presenter that has gone fails with EPIPE on this thread instead of raising SIGPIPE
// in the application, whatever the process's signal settings; the pending signal is taken back.
void hold_broken_pipe_signal() {
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
}

void drop_pending_broken_pipe_signal() {
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  // A zero timeout makes sigtimedwait a poll: with nothing pending it fails at once, which ends
  // the loop.
  const timespec now{0, 0};
  while (sigtimedwait(&pipe_signal, nullptr, &now) == SIGPIPE) {
  }
}

void write_messages(const std::shared_ptr<Outbox>& outbox, int fd) {
  hold_broken_pipe_signal();
  while (auto message = outbox->next()) {
    auto text = json::write(json::sorted(std::move(*message)));
    if (!text || !write_all(fd, *text) || !write_all(fd, "\n")) break;
  }
  // From here offer refuses messages, so they don't pile up in a queue that has no reader.
  outbox->writer_gone();
  ::close(fd);
  drop_pending_broken_pipe_signal();
}

// Runs a surface message to its end on this thread, so the next line waits for it.
void handle(const platform::App& app, Message message, std::uint64_t epoch) {
  auto* runtime = app.state<async::Runtime>();
  // Without a runtime the message is dropped, yet handle_line still returns true and reading goes
  // on.
  if (runtime == nullptr) return;
  auto receiving = receive(app, std::move(message), epoch);
  auto done = async::asio::co_spawn(runtime->executor(), std::move(receiving), async::asio::use_future);
  // wait, unlike get, doesn't rethrow, so an exception from the coroutine stays in the future and
  // doesn't end this thread.
  done.wait();
}

// Whether the line was a message and was handled.
bool handle_line(const platform::App& app, const std::string& line, std::uint64_t epoch) {
  auto message = read_line(line);
  if (!message) return false;
  handle(app, std::move(*message), epoch);
  return true;
}

void read_messages(const platform::App& app, int fd, std::uint64_t epoch) {
  using Outcome = presenter_protocol::ApplicationLineReader::Outcome;
  presenter_protocol::ApplicationLineReader reader;
  char chunk[kReadChunk];
  for (;;) {
    // Lines already buffered are used up before the next read, which could block while a complete
    // message sits waiting.
    auto next = reader.next();
    if (next.outcome == Outcome::stop) break;
    if (next.outcome == Outcome::line) {
      if (!handle_line(app, next.line, epoch)) break;
      continue;
    }
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // A last line that ended without a newline is still handled; its result doesn't matter
      // because the loop ends either way.
      auto last = reader.finish();
      if (last.outcome == Outcome::line) (void)handle_line(app, last.line, epoch);
      break;
    }
    reader.append(std::string_view(chunk, static_cast<std::size_t>(got)));
  }
  // Each way out of the loop comes here: a stop from the reader, a line that isn't a message, end
  // of output or a read error.
  surface_closed(app, epoch);
  ::close(fd);
}

template <typename Work>
void detach(Work work) {
  try {
    std::thread(std::move(work)).detach();
  } catch (...) {
    std::fputs("failed to spawn thread\n", stderr);
    std::abort();
  }
}

}  // namespace

void start_writer(std::shared_ptr<Outbox> outbox, int input_fd) {
  detach([outbox = std::move(outbox), input_fd] { write_messages(outbox, input_fd); });
}

void start_reader(platform::App app, int output_fd, std::uint64_t epoch) {
  detach([app = std::move(app), output_fd, epoch] { read_messages(app, output_fd, epoch); });
}

}  // namespace orlume::native::purchase
