/*
 * Performs a blocking GET through libcurl and collects the body in memory under the request's cap.
 * One Transfer, passed to both callbacks as their user pointer, links them to get(): the header
 * callback records the announced size, the body callback checks and appends chunks, and either can
 * abort by leaving its reason in the Transfer. After the transfer, get() looks at that reason
 * first, then at curl's own code, then at the status.
 */
#include "orlume/platform/updater/http.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

namespace orlume::platform::updater::http {

namespace {

// A function-local static is initialised once even when threads race here, so the global start-up
// runs a single time and its outcome is remembered.
bool curl_ready() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

// Ignores case, as HTTP header names do; names of different length never match.
bool same_name(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// Text made only of blanks gives an empty view, which is how on_header recognises the line that
// ends the headers.
std::string_view trim(std::string_view text) {
  const auto space = " \t\r\n";
  auto first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Holds references to the caller's request and hook, so it must not outlive the get() call that
// creates it.
struct Transfer {
  const Request& request;
  const ChunkHook& on_chunk;
  CURL* handle = nullptr;
  std::optional<std::uint64_t> total;
  std::string body;
  std::optional<Error> stopped;  // why a callback ended the transfer
};

long status_of(CURL* handle) {
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

Error status_error(long status) {
  return error(ErrorKind::Network, "the server answered with HTTP status " + std::to_string(status));
}

Error too_large(std::uint64_t max) {
  return error(ErrorKind::TooLarge, "the response is larger than " + std::to_string(max) + " bytes");
}

// Header lines of each response in turn (redirects give several): the size of the last one counts.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  // A status line opens a new response, so a size announced by a redirect is not carried over to
  // its target.
  if (line.starts_with("HTTP/")) transfer.total.reset();
  if (auto colon = line.find(':');
      colon != std::string_view::npos && same_name(line.substr(0, colon), "content-length")) {
    transfer.total = content_length(trim(line.substr(colon + 1)));
  }
  bool end_of_headers = trim(line).empty();
  long status = status_of(transfer.handle);
  // Judged at the blank line, once the response's headers are complete, and only for a 2xx status,
  // so a redirect's own length cannot end the transfer.
  if (end_of_headers && status >= 200 && status <= 299 && transfer.total &&
      *transfer.total > transfer.request.max_bytes) {
    transfer.stopped = too_large(transfer.request.max_bytes);
    // Any count other than the line's length makes curl abort the transfer.
    return 0;
  }
  return line.size();
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  std::size_t length = size * count;
  long status = status_of(transfer.handle);
  if (status < 200 || status > 299) {
    transfer.stopped = status_error(status);
    return CURL_WRITEFUNC_ERROR;
  }
  // Also covers bodies with no announced size. With a cap of 10 and 8 bytes held, a chunk of 2 is
  // kept, while a chunk of 3 would make 11 and stops the transfer.
  if (transfer.body.size() + length > transfer.request.max_bytes) {
    transfer.stopped = too_large(transfer.request.max_bytes);
    return CURL_WRITEFUNC_ERROR;
  }
  if (transfer.on_chunk) transfer.on_chunk(length, transfer.total);
  transfer.body.append(data, length);
  return length;
}

struct CurlDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

std::unique_ptr<curl_slist, ListDeleter> header_list(const Request& request) {
  curl_slist* list = nullptr;
  bool has_accept = false;
  for (const auto& [name, value] : request.headers) {
    has_accept = has_accept || same_name(name, "accept");
    // curl copies the string into the list, so the temporary may die at the end of this statement.
    list = curl_slist_append(list, (name + ": " + value).c_str());
  }
  if (!has_accept && !request.accept.empty()) {
    list = curl_slist_append(list, ("Accept: " + request.accept).c_str());
  }
  return std::unique_ptr<curl_slist, ListDeleter>(list);
}

// curl keeps the pointers to the header list and the transfer without copying what they refer to,
// so both must live until the transfer has finished.
void configure(CURL* handle, Transfer& transfer, curl_slist* headers) {
  curl_easy_setopt(handle, CURLOPT_URL, transfer.request.url.c_str());
  curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect never leaves TLS for plain HTTP; the signature guards the package either way.
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
  // Keeps curl from using signals, which matters when transfers run on threads other than the main
  // one.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(handle, CURLOPT_USERAGENT, transfer.request.user_agent.c_str());
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
}

}  // namespace

std::optional<std::uint64_t> content_length(std::string_view value) {
  // The empty check is needed because all_of holds for an empty range.
  if (value.empty() || !std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint64_t size = 0;
  auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), size);
  // Digits alone can still overflow: 18446744073709551616 is one above the 64-bit maximum and
  // gives none, so the size counts as unannounced.
  if (failure != std::errc{} || end != value.data() + value.size()) return std::nullopt;
  return size;
}

UpdaterResult<std::string> get(const Request& request, const ChunkHook& on_chunk) {
  if (!curl_ready()) return fail(error(ErrorKind::Network, "the HTTP client cannot start"));
  std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
  if (!handle) return fail(error(ErrorKind::Network, "the HTTP client cannot start"));
  Transfer transfer{request, on_chunk, handle.get(), std::nullopt, {}, std::nullopt};
  auto headers = header_list(request);
  configure(handle.get(), transfer, headers.get());
  CURLcode code = curl_easy_perform(handle.get());
  // Comes before the code check, because curl reports an aborted callback only as a general write
  // error and the specific reason would be lost.
  if (transfer.stopped) return fail(std::move(*transfer.stopped));
  if (code != CURLE_OK) return fail(error(ErrorKind::Network, curl_easy_strerror(code)));
  // Catches an error status that arrived without a body, for which on_body never ran.
  if (long status = status_of(handle.get()); status < 200 || status > 299) return fail(status_error(status));
  return std::move(transfer.body);
}

}  // namespace orlume::platform::updater::http
