// The states from the "//" after the scheme to the end of the port.

#include "host_parser.hpp"
#include "orlume/core/percent_encoding.hpp"
#include "parser.hpp"
#include "scheme.hpp"

namespace orlume::url::detail {

Parser::Step Parser::special_authority_slashes(int c) {
  go(State::special_authority_ignore_slashes);
  if (c == '/' && remaining_starts_with('/')) {
    ++pointer_;
  } else {
    back();
  }
  return {};
}

Parser::Step Parser::special_authority_ignore_slashes(int c) {
  if (c != '/' && c != '\\') {
    go(State::authority);
    back();
  }
  return {};
}

// The buffer holds everything before an "@": user name, then password after the first ":".
void Parser::take_userinfo() {
  for (char c : buffer_) {
    // The flag outlives the call, so after a second "@" the new text continues the password and
    // its colons are data.
    if (c == ':' && !password_token_seen_) {
      password_token_seen_ = true;
      continue;
    }
    auto& component = password_token_seen_ ? url_.password : url_.username;
    percent::encode_append(component, c, percent::userinfo_set);
  }
  buffer_.clear();
}

// Gathers text without knowing whether it is user info or host; an "@" or the end of the authority
// decides.
Parser::Step Parser::authority(int c) {
  if (c == '@') {
    // The earlier "@" turned out to be data: for "a@b@h" the second call of take_userinfo() works
    // on "%40b".
    if (at_sign_seen_) buffer_.insert(0, "%40");
    at_sign_seen_ = true;
    take_userinfo();
  } else if (ends_authority(c)) {
    if (at_sign_seen_ && buffer_.empty()) return fail(UrlError{UrlErrorKind::host_missing});
    // Returns to the start of the buffered text so that host() reads it again: at the "/" of "ab/"
    // this goes back three, and the loop adds one to land on "a".
    back(static_cast<std::ptrdiff_t>(buffer_.size()) + 1);
    buffer_.clear();
    go(State::host);
  } else {
    buffer_ += static_cast<char>(c);
  }
  return {};
}

Parser::Step Parser::host(int c) {
  // Inside brackets a ":" belongs to an IPv6 address and does not start a port.
  if (c == ':' && !inside_brackets_) {
    if (buffer_.empty()) return fail(UrlError{UrlErrorKind::host_missing});
    url_.host = ORLUME_TRY(parse_host(buffer_, !is_special()));
    buffer_.clear();
    go(State::port);
  } else if (ends_authority(c)) {
    back();
    // Other schemes may have an empty host, though not with a port after it.
    if (is_special() && buffer_.empty()) return fail(UrlError{UrlErrorKind::host_missing});
    url_.host = ORLUME_TRY(parse_host(buffer_, !is_special()));
    buffer_.clear();
    go(State::path_start);
  } else {
    if (c == '[') inside_brackets_ = true;
    if (c == ']') inside_brackets_ = false;
    buffer_ += static_cast<char>(c);
  }
  return {};
}

Parser::Step Parser::port(int c) {
  if (is_ascii_digit(c)) {
    buffer_ += static_cast<char>(c);
    return {};
  }
  if (!ends_authority(c)) return fail(UrlError{UrlErrorKind::port_invalid});
  if (!buffer_.empty()) {
    unsigned long value = 0;
    for (char digit : buffer_) {
      value = value * 10 + static_cast<unsigned long>(digit - '0');
      // Checked at each digit, so a long run of digits cannot overflow value.
      if (value > 65535) return fail(UrlError{UrlErrorKind::port_out_of_range});
    }
    const auto port = static_cast<std::uint16_t>(value);
    // The default port is stored as absent, so a URL gives the same record with or without it.
    url_.port = port == default_port(url_.scheme) ? std::nullopt : std::optional(port);
    buffer_.clear();
  }
  go(State::path_start);
  back();
  return {};
}

}  // namespace orlume::url::detail
