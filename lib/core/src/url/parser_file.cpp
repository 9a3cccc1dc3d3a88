// The states of file URLs, with their drive-letter quirks.

#include "host_parser.hpp"
#include "parser.hpp"
#include "path.hpp"

namespace orlume::url::detail {

Parser::Step Parser::file(int c) {
  url_.scheme = "file";
  url_.host = Host{HostKind::empty, ""};
  if (c == '/' || c == '\\') {
    go(State::file_slash);
    return {};
  }
  if (!base_is_file()) {
    go(State::path);
    back();
    return {};
  }
  url_.host = base_->host;
  url_.segments = base_->segments;
  url_.query = base_->query;
  if (c == '?') {
    start_query();
  } else if (c == '#') {
    start_fragment();
  } else if (c != eof) {
    url_.query.reset();
    // A reference such as "c|/x" brings its own drive, so the base path is discarded whole instead
    // of losing just its last segment.
    if (!starts_with_windows_drive_letter(rest())) {
      shorten_path(url_);
    } else {
      url_.segments.clear();
    }
    go(State::path);
    back();
  }
  return {};
}

Parser::Step Parser::file_slash(int c) {
  if (c == '/' || c == '\\') {
    go(State::file_host);
    return {};
  }
  if (base_is_file()) {
    url_.host = base_->host;
    if (!starts_with_windows_drive_letter(rest()) && !base_->segments.empty() &&
        is_normalized_windows_drive_letter(base_->segments[0])) {
      url_.segments.push_back(base_->segments[0]);
    }
  }
  go(State::path);
  back();
  return {};
}

Parser::Step Parser::file_host(int c) {
  if (!(c == eof || c == '/' || c == '\\' || c == '?' || c == '#')) {
    buffer_ += static_cast<char>(c);
    return {};
  }
  // The ending byte is handed back, because path() or path_start() has to act on it.
  back();
  if (is_windows_drive_letter(buffer_)) {
    go(State::path);  // the drive letter stays in the buffer as the first segment
  } else if (buffer_.empty()) {
    url_.host = Host{HostKind::empty, ""};
    go(State::path_start);
  } else {
    auto host = ORLUME_TRY(parse_host(buffer_, !is_special()));
    if (host.text == "localhost") host = Host{HostKind::empty, ""};
    url_.host = std::move(host);
    buffer_.clear();
    go(State::path_start);
  }
  return {};
}

}  // namespace orlume::url::detail
