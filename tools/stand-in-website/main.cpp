// orlume-stand-in-website: the website's security-check page for tests and the demo, served over
// HTTPS on a loopback port with a self-signed certificate that only a demo build trusts.
//
//   orlume-stand-in-website --port N --cert PEM --key PEM [--mode MODE] [--request-log FILE]
//                           [--deadline SECONDS]
//
// Modes of the page at /auth/native-challenge?nonce=N:
//   complete  navigates to the completion address with a token (the default)
//   cancel    navigates to it with the error "cancelled"
//   popup     opens a window first, then completes
//   foreign   navigates to /foreign on this server, which the window must refuse, then completes
//   download  starts a download of /download, which the window must refuse, then completes
//   bridge    tries the page bridge, then completes; the token says whether a bridge was there
//   wait      never completes (the player has to close the window)
//   press     completes when the player presses "I am a person" (fixed at 24,64, 160x40)
// At /g/GAME/ it serves the demo web game of every web-published demo catalogue game: a canvas game
// steered with the arrow keys, for the web-game window.
// It also stands in for the payment provider's hosted checkout page (checkout.hpp), reached through
// this server as the payment view's proxy (CONNECT), and for the services the application reaches by
// itself (services.hpp), which it asks in plain HTTP on the same loopback port.
// Every request's target is logged as one line, followed by its body, if any, with its line breaks
// written as \n: a test sees what reached the server. The log is its owner's alone. A request's
// line and headers are bounded, and every connection ends at its deadline (30 s unless given).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "challenge_page.hpp"
#include "checkout.hpp"
#include "exchange.hpp"
#include "services.hpp"
#include "web_game_page.hpp"

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using orlume::stand_in_website::Checkout;
using orlume::stand_in_website::Reply;
using orlume::stand_in_website::Request;

namespace {

// A body larger than this ends the connection unanswered, and so does a request line with headers
// larger than its limit.
constexpr std::size_t kBodyLimit = 4 << 20;
constexpr std::size_t kHeadLimit = 64 << 10;
// However a connection stalls (a client that sends nothing, or a byte a minute), it ends by then.
constexpr std::chrono::seconds kConnectionDeadline{30};

struct Options {
  unsigned short port = 0;
  std::string cert;
  std::string key;
  std::string mode = "complete";
  std::optional<std::string> request_log;
  std::chrono::seconds deadline = kConnectionDeadline;
};

const std::map<std::string_view, std::string_view> kScripts = {
    {"complete", "done('token=stand-in-token');"},
    {"cancel", "done('error=cancelled');"},
    {"wait", ""},
    {"press",
     "const b = document.createElement('button'); b.textContent = 'I am a person'; "
     "b.style.cssText = 'position:fixed;left:24px;top:64px;width:160px;height:40px'; "
     "b.onclick = () => done('token=stand-in-token'); document.body.appendChild(b);"},
    {"popup", "window.open('/popup', '_blank'); setTimeout(() => done('token=after-popup'), 300);"},
    {"foreign", "location.href = '/foreign'; setTimeout(() => done('token=after-foreign'), 300);"},
    {"download",
     "const a = document.createElement('a'); a.href = '/download'; a.download = 'x.bin'; "
     "document.body.appendChild(a); a.click(); setTimeout(() => done('token=after-download'), 300);"},
    {"bridge",
     "const there = !!(window.webkit && window.webkit.messageHandlers && "
     "Object.keys(window.webkit.messageHandlers).length) || typeof window.__ORLUME__ !== 'undefined'; "
     "done('token=' + (there ? 'bridge-present' : 'no-bridge'));"},
};

// The security-check page with the mode's script in place of its marker.
std::string page(std::string_view mode) {
  constexpr std::string_view kMarker = "/* MODE */";
  auto script = kScripts.find(mode);
  std::string text(kChallengePage);
  text.replace(text.find(kMarker), kMarker.size(),
               script == kScripts.end() ? kScripts.at("complete") : script->second);
  return text;
}

bool is_web_game_path(std::string_view path) {
  return path.starts_with("/g/") && path.size() > 4 && path.ends_with("/") &&
         path.substr(3, path.size() - 4).find('/') == std::string_view::npos;
}

// Request bodies carry what the player typed: the log is readable by its owner alone.
class RequestLog {
 public:
  explicit RequestLog(const std::optional<std::string>& path) {
    if (!path) return;
    fd_ = ::open(path->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd_ >= 0) ::fchmod(fd_, 0600);
  }
  ~RequestLog() {
    if (fd_ >= 0) ::close(fd_);
  }
  RequestLog(const RequestLog&) = delete;
  RequestLog& operator=(const RequestLog&) = delete;
  void write(std::string_view line) {
    if (fd_ < 0) return;
    std::string text(line);
    text += '\n';
    std::lock_guard lock(mutex_);
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      done += std::size_t(n);
    }
  }
  void write(const Request& request) {
    if (request.body.empty()) return write(request.target);
    std::string line = request.target + ' ';
    for (const char c : request.body) {
      if (c == '\n') {
        line += "\\n";
      } else {
        line += c;
      }
    }
    write(line);
  }

 private:
  std::mutex mutex_;
  int fd_ = -1;
};

// What every connection shares.
struct Site {
  const Options& options;
  RequestLog& log;
  Checkout checkout;
};

Reply answer(const Request& request, Site& site) {
  const std::string_view path = request.path();
  if (path == "/auth/native-challenge") return Reply{.body = page(site.options.mode)};
  if (auto checkout = site.checkout.answer(request)) return std::move(*checkout);
  if (auto service = orlume::stand_in_website::answer_service(request)) return std::move(*service);
  if (path == "/download") return Reply{.type = "application/octet-stream", .body = std::string(64, 'x')};
  if (is_web_game_path(path)) return Reply{.body = std::string(kWebGamePage)};
  return orlume::stand_in_website::not_found();
}

// How a connection begins: a proxy client first asks for a tunnel in plain text, and TLS then runs
// inside it as on a direct connection (the tunnel always leads here, whatever host it names); a TLS
// client starts with a handshake record; anything else is plain HTTP.
enum class Opening { tunnel, tls, plain };

asio::awaitable<std::optional<Opening>> opening(tcp::socket& socket) {
  auto [waited] = co_await socket.async_wait(tcp::socket::wait_read, asio::as_tuple(asio::use_awaitable));
  char first = 0;
  boost::system::error_code peeked;
  if (waited || socket.receive(asio::buffer(&first, 1), tcp::socket::message_peek, peeked) != 1 || peeked)
    co_return std::nullopt;
  if (first == 'C') co_return Opening::tunnel;
  if (first == '\x16') co_return Opening::tls;
  co_return Opening::plain;
}

asio::awaitable<bool> accept_tunnel(tcp::socket& socket, RequestLog& log) {
  std::string head;
  auto [read, n] = co_await asio::async_read_until(socket, asio::dynamic_buffer(head, kHeadLimit), "\r\n\r\n",
                                                   asio::as_tuple(asio::use_awaitable));
  if (read || n != head.size()) co_return false;
  log.write(std::string_view(head).substr(0, head.find('\r')));
  const std::string_view established = "HTTP/1.1 200 Connection established\r\n\r\n";
  auto [wrote, m] =
      co_await asio::async_write(socket, asio::buffer(established), asio::as_tuple(asio::use_awaitable));
  co_return !wrote;
}

// The value of the Content-Length header of `head`; 0 without one.
std::optional<std::size_t> content_length(const std::string& head) {
  std::istringstream lines(head);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name != "content-length") continue;
    std::size_t length = 0;
    const std::string value = line.substr(colon + 1);
    std::istringstream number(value);
    if (!(number >> length)) return std::nullopt;
    return length;
  }
  return 0;
}

template <typename Stream>
asio::awaitable<std::optional<Request>> read_request(Stream& stream) {
  std::string data;
  auto [read, n] = co_await asio::async_read_until(stream, asio::dynamic_buffer(data, kHeadLimit), "\r\n\r\n",
                                                   asio::as_tuple(asio::use_awaitable));
  if (read) co_return std::nullopt;
  Request request;
  const std::string head = data.substr(0, n);
  std::istringstream(head) >> request.method >> request.target;
  const auto length = content_length(head);
  if (!length || *length > kBodyLimit) co_return std::nullopt;
  request.body = data.substr(n);
  if (request.body.size() < *length) {
    auto [rest, m] = co_await asio::async_read(stream, asio::dynamic_buffer(request.body),
                                               asio::transfer_exactly(*length - request.body.size()),
                                               asio::as_tuple(asio::use_awaitable));
    if (rest) co_return std::nullopt;
  }
  request.body.resize(*length);
  co_return request;
}

template <typename Stream>
asio::awaitable<void> serve_request(Stream& stream, Site& site) {
  auto reading = read_request(stream);
  const auto request = co_await std::move(reading);
  if (!request) co_return;
  site.log.write(*request);
  const std::string bytes = orlume::stand_in_website::render(answer(*request, site));
  (void)co_await asio::async_write(stream, asio::buffer(bytes), asio::as_tuple(asio::use_awaitable));
}

// Closes the connection's socket when its time is up, whatever it is waiting for then. The timer's
// handler may already be queued when the connection ends (cancelling it is too late then): it
// reaches the socket through a weak pointer that dies with the connection.
class Deadline {
 public:
  Deadline(tcp::socket& socket, std::chrono::seconds limit)
      : timer_(socket.get_executor()), socket_(std::make_shared<tcp::socket*>(&socket)) {
    timer_.expires_after(limit);
    timer_.async_wait([target = std::weak_ptr(socket_)](boost::system::error_code ended) {
      const auto socket = target.lock();
      if (ended || !socket) return;
      boost::system::error_code ignored;
      (*socket)->close(ignored);
    });
  }
  ~Deadline() { timer_.cancel(); }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;
  // The socket moved into a TLS stream.
  void follow(tcp::socket& moved) { *socket_ = &moved; }

 private:
  asio::steady_timer timer_;
  std::shared_ptr<tcp::socket*> socket_;
};

asio::awaitable<void> serve_one(tcp::socket socket, asio::ssl::context& tls, Site& site) {
  Deadline deadline(socket, site.options.deadline);
  auto beginning = opening(socket);
  const auto how = co_await std::move(beginning);
  if (!how) co_return;
  if (*how == Opening::plain) {
    co_await serve_request(socket, site);
    boost::system::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    co_return;
  }
  if (*how == Opening::tunnel) {
    auto tunnel = accept_tunnel(socket, site.log);
    if (!co_await std::move(tunnel)) co_return;
  }
  asio::ssl::stream<tcp::socket> stream(std::move(socket), tls);
  deadline.follow(stream.next_layer());
  auto [handshake] =
      co_await stream.async_handshake(asio::ssl::stream_base::server, asio::as_tuple(asio::use_awaitable));
  if (handshake) co_return;
  co_await serve_request(stream, site);
  (void)co_await stream.async_shutdown(asio::as_tuple(asio::use_awaitable));
}

asio::awaitable<void> accept_all(tcp::acceptor& acceptor, asio::ssl::context& tls, Site& site) {
  for (;;) {
    auto [code, socket] = co_await acceptor.async_accept(asio::as_tuple(asio::use_awaitable));
    if (code) co_return;
    asio::co_spawn(acceptor.get_executor(), serve_one(std::move(socket), tls, site), asio::detached);
  }
}

// `text` as a whole decimal number up to `most`; none for anything else.
std::optional<std::uint64_t> number(std::string_view text, std::uint64_t most) {
  std::uint64_t value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc{} || end != text.data() + text.size() || value > most) return std::nullopt;
  return value;
}

// What was wrong with the options, or nothing.
using Parsed = std::variant<Options, std::string>;

Parsed parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--port") {
      const auto port = number(value, 65535);
      if (!port) return "--port takes a number from 0 to 65535, not \"" + value + '"';
      options.port = static_cast<unsigned short>(*port);
    } else if (name == "--cert") {
      options.cert = value;
    } else if (name == "--key") {
      options.key = value;
    } else if (name == "--mode") {
      options.mode = value;
    } else if (name == "--request-log") {
      options.request_log = value;
    } else if (name == "--deadline") {
      const auto seconds = number(value, 24 * 3600);
      if (!seconds) return "--deadline takes a number of seconds up to a day, not \"" + value + '"';
      options.deadline = std::chrono::seconds(*seconds);
    } else {
      return "unknown option " + std::string(name);
    }
  }
  if (argc % 2 == 0) return std::string("every option takes a value");
  if (options.cert.empty() || options.key.empty()) return std::string("--cert and --key are required");
  if (!kScripts.contains(options.mode)) return "no mode named " + options.mode;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  const Parsed parsed = parse(argc, argv);
  if (const auto* fault = std::get_if<std::string>(&parsed)) {
    std::cerr
        << "orlume-stand-in-website: " << *fault
        << "\nusage: orlume-stand-in-website --port N --cert PEM --key PEM [--mode MODE] [--request-log "
           "FILE] [--deadline SECONDS]\n";
    return 2;
  }
  const Options* options = &std::get<Options>(parsed);
  asio::io_context io;
  asio::ssl::context tls(asio::ssl::context::tls_server);
  boost::system::error_code failed;
  tls.use_certificate_chain_file(options->cert, failed);
  if (!failed) tls.use_private_key_file(options->key, asio::ssl::context::pem, failed);
  if (failed) {
    std::cerr << "orlume-stand-in-website: " << failed.message() << '\n';
    return 1;
  }
  tcp::acceptor acceptor(io);
  const tcp::endpoint loopback(asio::ip::address_v4::loopback(), options->port);
  acceptor.open(loopback.protocol(), failed);
  if (!failed) acceptor.set_option(tcp::acceptor::reuse_address(true), failed);
  if (!failed) acceptor.bind(loopback, failed);
  if (!failed) acceptor.listen(asio::socket_base::max_listen_connections, failed);
  if (failed) {
    std::cerr << "orlume-stand-in-website: " << failed.message() << '\n';
    return 1;
  }
  RequestLog log(options->request_log);
  Site site{*options, log, {}};
  std::cout << "listening " << acceptor.local_endpoint().port() << std::endl;
  asio::signal_set stop(io, SIGINT, SIGTERM);
  stop.async_wait([&](auto, int) { io.stop(); });
  asio::co_spawn(io, accept_all(acceptor, tls, site), asio::detached);
  io.run();
  return 0;
}
