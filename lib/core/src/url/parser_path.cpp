// The states from the start of the path to the end of the fragment.

#include "orlume/core/percent_encoding.hpp"
#include "parser.hpp"
#include "path.hpp"

namespace orlume::url::detail {

Parser::Step Parser::path_start(int c) {
  // A special URL gets at least one segment: at eof, back() makes path() run once more and append
  // an empty one. Other schemes may end up with no segments.
  if (is_special()) {
    go(State::path);
    if (c != '/' && c != '\\') back();
  } else if (c == '?') {
    start_query();
  } else if (c == '#') {
    start_fragment();
  } else if (c != eof) {
    go(State::path);
    if (c != '/') back();
  }
  return {};
}

// The buffer is one complete segment: resolve it as a dot segment or append it.
void Parser::finish_path_segment(int c) {
  const bool more_follow = is_slash(c);
  if (is_double_dot_segment(buffer_)) {
    shorten_path(url_);
    // A dot segment at the end still leaves a trailing slash: /a/b/.. becomes /a/ through this
    // empty segment.
    if (!more_follow) url_.segments.emplace_back();
  } else if (is_single_dot_segment(buffer_)) {
    if (!more_follow) url_.segments.emplace_back();
  } else {
    // Turns "c|" into "c:", the form that shorten_path() refuses to remove. Only the first segment
    // of a file path can be a drive.
    if (url_.scheme == "file" && url_.segments.empty() && is_windows_drive_letter(buffer_)) buffer_[1] = ':';
    url_.segments.push_back(std::move(buffer_));
  }
  buffer_.clear();
}

Parser::Step Parser::path(int c) {
  if (c == eof || is_slash(c) || c == '?' || c == '#') {
    finish_path_segment(c);
    if (c == '?') start_query();
    if (c == '#') start_fragment();
  } else {
    percent::encode_append(buffer_, static_cast<char>(c), percent::path_set);
  }
  return {};
}

Parser::Step Parser::opaque_path(int c) {
  if (c == '?') {
    start_query();
  } else if (c == '#') {
    start_fragment();
  } else if (c != eof) {
    // Written straight to the field, which scheme() has set to an empty string, since there are no
    // segments to resolve.
    percent::encode_append(*url_.opaque_path, static_cast<char>(c), percent::c0_control_set);
  }
  return {};
}

Parser::Step Parser::query(int c) {
  if (c != eof && c != '#') {
    buffer_ += static_cast<char>(c);
    return {};
  }
  // The buffer holds raw bytes until the query ends, and the scheme then picks the set for all of
  // them.
  percent::encode_append(*url_.query, buffer_,
                         is_special() ? percent::special_query_set : percent::query_set);
  buffer_.clear();
  if (c == '#') start_fragment();
  return {};
}

Parser::Step Parser::fragment(int c) {
  if (c != eof) percent::encode_append(*url_.fragment, static_cast<char>(c), percent::fragment_set);
  return {};
}

}  // namespace orlume::url::detail
