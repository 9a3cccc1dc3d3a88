/*
 * Parses a URL string, optionally against a base record, by feeding one byte at a time to a state
 * machine. run() owns the loop and step() dispatches on state_; a handler consumes the byte by
 * returning, or calls go() and back() so that the next state sees it again. Handlers share
 * buffer_, which each state must leave ready for the next, and url_, whose scheme has to be set
 * before is_special() or is_slash() can be relied on. The handlers here cover the scheme and the
 * relative forms, and a failure from one ends the parse.
 */
#include "parser.hpp"

#include "path.hpp"
#include "scheme.hpp"

namespace orlume::url::detail {
namespace {

bool is_c0_control_or_space(char c) {
  return static_cast<unsigned char>(c) <= 0x20;
}
bool is_tab_or_newline(char c) {
  return c == '\t' || c == '\n' || c == '\r';
}

char to_lower(int c) {
  return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

// Leading and trailing C0 controls and spaces go, and every tab and newline anywhere.
std::string clean_input(std::string_view input) {
  while (!input.empty() && is_c0_control_or_space(input.front())) input.remove_prefix(1);
  while (!input.empty() && is_c0_control_or_space(input.back())) input.remove_suffix(1);
  std::string out;
  out.reserve(input.size());
  for (char c : input) {
    if (!is_tab_or_newline(c)) out += c;
  }
  return out;
}

}  // namespace

bool is_ascii_alpha(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_ascii_digit(int c) {
  return c >= '0' && c <= '9';
}

// base is read through its pointer during the parse; when it is null, input without a scheme fails
// in no_scheme().
Result<Record, UrlError> parse_record(std::string_view input, const Record* base) {
  return Parser(clean_input(input), base).run();
}

Result<Record, UrlError> Parser::run() {
  // Signed, because back() and scheme() can leave pointer_ at -1 until the loop increments it.
  const auto size = static_cast<std::ptrdiff_t>(input_.size());
  for (;; ++pointer_) {
    const int c = pointer_ >= 0 && pointer_ < size ? static_cast<unsigned char>(input_[pointer_]) : eof;
    ORLUME_TRY(step(c));
    // Tested after the step, so a state that backs up from the end gets another round and its
    // successor sees eof too.
    if (pointer_ >= size) break;
  }
  return std::move(url_);
}

Parser::Step Parser::step(int c) {
  switch (state_) {
    case State::scheme_start:
      return scheme_start(c);
    case State::scheme:
      return scheme(c);
    case State::no_scheme:
      return no_scheme(c);
    case State::special_relative_or_authority:
      return special_relative_or_authority(c);
    case State::path_or_authority:
      return path_or_authority(c);
    case State::relative:
      return relative(c);
    case State::relative_slash:
      return relative_slash(c);
    case State::special_authority_slashes:
      return special_authority_slashes(c);
    case State::special_authority_ignore_slashes:
      return special_authority_ignore_slashes(c);
    case State::authority:
      return authority(c);
    case State::host:
      return host(c);
    case State::port:
      return port(c);
    case State::file:
      return file(c);
    case State::file_slash:
      return file_slash(c);
    case State::file_host:
      return file_host(c);
    case State::path_start:
      return path_start(c);
    case State::path:
      return path(c);
    case State::opaque_path:
      return opaque_path(c);
    case State::query:
      return query(c);
    case State::fragment:
      return fragment(c);
  }
  return {};
}

bool Parser::is_special() const {
  return is_special_scheme(url_.scheme);
}
bool Parser::base_is_file() const {
  return base_ && base_->scheme == "file";
}

bool Parser::remaining_starts_with(char expected) const {
  const auto next = pointer_ + 1;
  return next >= 0 && next < static_cast<std::ptrdiff_t>(input_.size()) && input_[next] == expected;
}

std::string_view Parser::rest() const {
  const auto size = static_cast<std::ptrdiff_t>(input_.size());
  return pointer_ >= 0 && pointer_ < size ? std::string_view(input_).substr(pointer_) : std::string_view();
}

void Parser::start_query() {
  // An empty query is distinct from an absent one, and query() dereferences the value.
  url_.query = "";
  go(State::query);
}

void Parser::start_fragment() {
  url_.fragment = "";
  go(State::fragment);
}

Parser::Step Parser::scheme_start(int c) {
  if (is_ascii_alpha(c)) {
    buffer_ += to_lower(c);
    go(State::scheme);
  } else {
    go(State::no_scheme);
    back();
  }
  return {};
}

Parser::Step Parser::scheme(int c) {
  if (is_ascii_alpha(c) || is_ascii_digit(c) || c == '+' || c == '-' || c == '.') {
    buffer_ += to_lower(c);
    return {};
  }
  if (c != ':') {
    // These letters were not a scheme and will be read again from the start; left here, they would
    // appear twice.
    buffer_.clear();
    go(State::no_scheme);
    pointer_ = -1;  // start over, reading the input as relative
    return {};
  }
  url_.scheme = std::move(buffer_);
  buffer_.clear();
  if (url_.scheme == "file") {
    go(State::file);
  } else if (is_special() && base_ && base_->scheme == url_.scheme) {
    go(State::special_relative_or_authority);
  } else if (is_special()) {
    go(State::special_authority_slashes);
  } else if (remaining_starts_with('/')) {
    go(State::path_or_authority);
    // Skips the "/" just peeked at, so path_or_authority() sees the byte after it.
    ++pointer_;
  } else {
    url_.opaque_path = "";
    go(State::opaque_path);
  }
  return {};
}

Parser::Step Parser::no_scheme(int c) {
  // A base with an opaque path has no segments to resolve against, so nothing but a fragment can
  // be applied to it.
  if (!base_ || (base_->has_opaque_path() && c != '#')) {
    return fail(UrlError{UrlErrorKind::missing_scheme_non_relative_url});
  }
  if (base_->has_opaque_path()) {
    url_.scheme = base_->scheme;
    url_.opaque_path = base_->opaque_path;
    url_.query = base_->query;
    start_fragment();
    return {};
  }
  go(base_is_file() ? State::file : State::relative);
  back();
  return {};
}

Parser::Step Parser::special_relative_or_authority(int c) {
  if (c == '/' && remaining_starts_with('/')) {
    go(State::special_authority_ignore_slashes);
    ++pointer_;
  } else {
    go(State::relative);
    back();
  }
  return {};
}

Parser::Step Parser::path_or_authority(int c) {
  if (c == '/') {
    go(State::authority);
  } else {
    go(State::path);
    back();
  }
  return {};
}

Parser::Step Parser::relative(int c) {
  // Set first, since is_slash() accepts "\" only when this scheme is special.
  url_.scheme = base_->scheme;
  if (is_slash(c)) {
    go(State::relative_slash);
    return {};
  }
  // Empty input keeps everything copied here, "#" keeps the query as well, and "?" replaces it.
  url_.username = base_->username;
  url_.password = base_->password;
  url_.host = base_->host;
  url_.port = base_->port;
  url_.segments = base_->segments;
  url_.query = base_->query;
  if (c == '?') {
    start_query();
  } else if (c == '#') {
    start_fragment();
  } else if (c != eof) {
    url_.query.reset();
    // With base path /a/b, the reference "c" drops b and leaves /a, which path() extends to /a/c.
    shorten_path(url_);
    go(State::path);
    back();
  }
  return {};
}

Parser::Step Parser::relative_slash(int c) {
  if (is_special() && (c == '/' || c == '\\')) {
    go(State::special_authority_ignore_slashes);
  } else if (c == '/') {
    go(State::authority);
  } else {
    // A single slash keeps the base's authority but not its segments, so the path is rebuilt from
    // the root.
    url_.username = base_->username;
    url_.password = base_->password;
    url_.host = base_->host;
    url_.port = base_->port;
    go(State::path);
    back();
  }
  return {};
}

}  // namespace orlume::url::detail
