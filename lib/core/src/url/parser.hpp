#pragma once
// The basic URL parser: the URL Standard's state machine, one member per state.
// Works on UTF-8 bytes: every byte of a non-ASCII code point is percent-encoded on its own, which
// gives the same text as encoding the code point.

#include <cstddef>
#include <string>
#include <string_view>

#include "orlume/core/result.hpp"
#include "orlume/core/url/error.hpp"
#include "orlume/core/url/record.hpp"

namespace orlume::url::detail {

Result<Record, UrlError> parse_record(std::string_view input, const Record* base);

enum class State {
  scheme_start,
  scheme,
  no_scheme,
  special_relative_or_authority,
  path_or_authority,
  relative,
  relative_slash,
  special_authority_slashes,
  special_authority_ignore_slashes,
  authority,
  host,
  port,
  file,
  file_slash,
  file_host,
  path_start,
  path,
  opaque_path,
  query,
  fragment,
};

class Parser {
 public:
  Parser(std::string input, const Record* base) : input_(std::move(input)), base_(base) {}

  Result<Record, UrlError> run();

 private:
  using Step = Result<void, UrlError>;
  static constexpr int eof = -1;

  Step step(int c);

  // parser.cpp
  Step scheme_start(int c);
  Step scheme(int c);
  Step no_scheme(int c);
  Step special_relative_or_authority(int c);
  Step path_or_authority(int c);
  Step relative(int c);
  Step relative_slash(int c);
  // parser_authority.cpp
  Step special_authority_slashes(int c);
  Step special_authority_ignore_slashes(int c);
  Step authority(int c);
  Step host(int c);
  Step port(int c);
  void take_userinfo();
  // parser_file.cpp
  Step file(int c);
  Step file_slash(int c);
  Step file_host(int c);
  // parser_path.cpp
  Step path_start(int c);
  Step path(int c);
  Step opaque_path(int c);
  Step query(int c);
  Step fragment(int c);
  void finish_path_segment(int c);

  bool is_special() const;
  bool base_is_file() const;
  // c is "/", or "\" in a special URL.
  bool is_slash(int c) const { return c == '/' || (c == '\\' && is_special()); }
  // c ends the authority or a host: EOF, "/", "?", "#", or "\" in a special URL.
  bool ends_authority(int c) const { return c == eof || c == '?' || c == '#' || is_slash(c); }
  bool remaining_starts_with(char expected) const;
  std::string_view rest() const;  // from the pointer to the end
  void start_query();
  void start_fragment();
  void go(State state) { state_ = state; }
  void back(std::ptrdiff_t count = 1) { pointer_ -= count; }

  std::string input_;
  const Record* base_;
  Record url_;
  State state_ = State::scheme_start;
  std::string buffer_;
  std::ptrdiff_t pointer_ = 0;
  bool at_sign_seen_ = false;
  bool inside_brackets_ = false;
  bool password_token_seen_ = false;
};

bool is_ascii_alpha(int c);
bool is_ascii_digit(int c);

}  // namespace orlume::url::detail
