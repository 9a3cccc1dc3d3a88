/*
 * Sends HTTP requests over one reusable libcurl handle. Each send() resets the handle, sets its
 * options from the request and blocks until the transfer ends. Meanwhile libcurl calls on_header
 * and on_body, which share a Transfer on send()'s stack and can end the exchange early. They leave
 * their reason there, and send() reads it before libcurl's own result code.
 */
#include "orlume/core/http/client.hpp"

#include <curl/curl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "curl_failure.hpp"

namespace orlume::http {

namespace {

struct EasyDelete {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDelete {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, ListDelete>;

std::string_view trim(std::string_view text) {
  const auto space = " \t\r\n";
  auto first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

IoError too_large(std::uint64_t max) {
  return io_error(IoErrorKind::FileTooLarge, "the response is larger than " + std::to_string(max) + " bytes");
}

// One exchange as the callbacks see it.
struct Transfer {
  // References, so the request and the hook must outlive the transfer; send() keeps to this by
  // finishing before it returns.
  const Request& request;
  const ChunkHook& on_chunk;
  CURL* easy = nullptr;
  std::optional<std::uint64_t> total{};
  std::string body{};
  std::optional<IoError> stopped{};  // why a callback ended the transfer
  bool status_only = false;          // a response outside 2xx: its body is not read

  long status() const {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
  }
};

// Header lines of each response in turn (followed redirects give several): the last one's size counts.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) transfer.total.reset();
  if (auto colon = line.find(':');
      colon != std::string_view::npos && same_header_name(line.substr(0, colon), "content-length")) {
    transfer.total = content_length(trim(line.substr(colon + 1)));
  }
  const auto& max = transfer.request.max_body_bytes;
  // The blank line ends a response's headers, so status and announced size are both known. With a
  // limit of 100, a size of 101 stops here before any body is read, while 100 goes on. Returning
  // less than the line's length makes libcurl abort.
  if (trim(line).empty() && max && transfer.total && *transfer.total > *max &&
      is_success(transfer.status())) {
    transfer.stopped = too_large(*max);
    return 0;
  }
  return line.size();
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  // Ending the transfer here is no failure: status_only tells send() to return the status with an
  // empty body.
  if (!is_success(transfer.status())) {
    transfer.status_only = true;
    return CURL_WRITEFUNC_ERROR;
  }
  const auto& max = transfer.request.max_body_bytes;
  if (!max) return length;
  // Needed even after the header check, as a response may announce no size. With 90 bytes held and
  // a limit of 100, a chunk of 20 is refused whole.
  if (transfer.body.size() + length > *max) {
    transfer.stopped = too_large(*max);
    return CURL_WRITEFUNC_ERROR;
  }
  if (transfer.on_chunk) transfer.on_chunk(length, transfer.total);
  transfer.body.append(data, length);
  return length;
}

IoResult<HeaderList> header_list(const Request& request) {
  HeaderList list;
  auto add = [&list](const std::string& line) {
    // Copies the line, so the temporary strings may go. On failure it returns null and leaves the
    // old list intact, still owned by `list`.
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (grown == nullptr) return false;
    (void)list.release();
    // Growing a list that has entries returns the same head, so ownership is released first;
    // otherwise reset() would free the list it is about to hold.
    list.reset(grown);
    return true;
  };
  bool added = true;
  for (const auto& [name, value] : request.headers) added = added && add(name + ": " + value);
  // A name with no value removes the header: libcurl would otherwise add "Expect: 100-continue" to
  // larger posts and wait for the server's go-ahead.
  if (request.method == Method::post) added = added && add("Expect:");
  if (!added) return fail(io_error(IoErrorKind::OutOfMemory, "no room for the request headers"));
  return list;
}

// libcurl opens its sockets without close-on-exec, so a child started while a request is under way
// would hold the connection; every socket is opened with it here.
curl_socket_t open_socket(void*, curlsocktype, curl_sockaddr* address) {
  return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

void configure(CURL* easy, Transfer& transfer, curl_slist* headers) {
  const Request& request = transfer.request;
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  // A URL with another scheme, such as "file:", fails as an unsupported protocol, which kind_of()
  // maps to InvalidInput.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
  // several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, open_socket);
  // libcurl keeps the pointer and copies nothing, so the list must live until the transfer ends.
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  if (!request.user_agent.empty()) curl_easy_setopt(easy, CURLOPT_USERAGENT, request.user_agent.c_str());
  if (request.timeout)
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout->count()));
  if (request.method == Method::post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // The body is not copied either. Its size is set explicitly, so zero bytes inside it are sent
    // like the rest.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  if (request.redirects == Redirects::follow_https) {
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Narrower than the rule for the first URL: a redirect to plain http ends the transfer with an
    // error.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  }
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
}

}  // namespace

// Defined here so that the header needs no libcurl types; the destructor and moves follow it
// because they need the complete type. A moved-from Client has no handle and must not send.
struct Client::Handle {
  std::unique_ptr<CURL, EasyDelete> easy;
};

Client::Client(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
Client::~Client() = default;
Client::Client(Client&&) noexcept = default;
Client& Client::operator=(Client&&) noexcept = default;

IoResult<Client> Client::create() {
  // Runs once per process, even when threads race here. A failure is remembered and returned to
  // every later caller.
  static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (global != CURLE_OK) return fail(detail::curl_failure(global));
  auto handle = std::make_unique<Handle>();
  handle->easy.reset(curl_easy_init());
  if (!handle->easy) return fail(io_error(IoErrorKind::Other, "the HTTP client cannot start"));
  return Client(std::move(handle));
}

IoResult<Response> Client::send(const Request& request, const ChunkHook& on_chunk) {
  CURL* easy = handle_->easy.get();
  // Forgets the previous request's options; open connections stay for this one.
  curl_easy_reset(easy);
  auto headers = ORLUME_TRY(header_list(request));
  Transfer transfer{request, on_chunk, easy};
  configure(easy, transfer, headers.get());
  const CURLcode code = curl_easy_perform(easy);
  // After a callback stops the transfer, `code` is just libcurl's general write error, so the
  // recorded reasons are looked at first.
  if (transfer.stopped) return fail(std::move(*transfer.stopped));
  if (transfer.status_only) return Response{transfer.status(), {}};
  if (code != CURLE_OK) return fail(detail::curl_failure(code));
  return Response{transfer.status(), std::move(transfer.body)};
}

bool same_header_name(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

std::optional<std::uint64_t> content_length(std::string_view value) {
  // from_chars alone would take a leading minus sign or stop at trailing text; this refuses "-1",
  // "5, 5" and "12 bytes" outright.
  if (value.empty() || !std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint64_t size = 0;
  auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), size);
  // Digits can still overflow: 18446744073709551616 is one above the largest 64-bit value and
  // gives none, like an absent header.
  if (failure != std::errc{} || end != value.data() + value.size()) return std::nullopt;
  return size;
}

}  // namespace orlume::http
