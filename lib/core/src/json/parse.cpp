#include "orlume/core/json/parse.hpp"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/error.hpp>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace orlume::json {
namespace {

using boost::json::error_code;
using boost::json::string_view;

// Builds the value bottom-up: finished values wait on a stack until their array or object ends,
// keys on a second stack beside them.
class ValueBuilder {
 public:
  static constexpr std::size_t max_array_size = static_cast<std::size_t>(-1);
  static constexpr std::size_t max_object_size = static_cast<std::size_t>(-1);
  static constexpr std::size_t max_string_size = static_cast<std::size_t>(-1);
  static constexpr std::size_t max_key_size = static_cast<std::size_t>(-1);

  bool on_document_begin(error_code&) { return true; }
  bool on_document_end(error_code&) { return true; }
  bool on_array_begin(error_code&) { return true; }
  bool on_object_begin(error_code&) { return true; }

  bool on_array_end(std::size_t n, error_code&) {
    Array items;
    items.reserve(n);
    const auto first = values_.end() - static_cast<std::ptrdiff_t>(n);
    for (auto it = first; it != values_.end(); ++it) items.push_back(std::move(*it));
    values_.erase(first, values_.end());
    values_.push_back(Value::array(std::move(items)));
    return true;
  }

  bool on_object_end(std::size_t n, error_code&) {
    Object members;
    members.reserve(n);
    const auto first_value = values_.end() - static_cast<std::ptrdiff_t>(n);
    const auto first_key = keys_.end() - static_cast<std::ptrdiff_t>(n);
    for (std::size_t i = 0; i < n; ++i)
      members.push_back(Member{std::move(first_key[static_cast<std::ptrdiff_t>(i)]),
                               std::move(first_value[static_cast<std::ptrdiff_t>(i)])});
    values_.erase(first_value, values_.end());
    keys_.erase(first_key, keys_.end());
    values_.push_back(Value::object(std::move(members)));
    return true;
  }

  bool on_string_part(string_view s, std::size_t, error_code&) {
    part_.append(s.data(), s.size());
    return true;
  }
  bool on_string(string_view s, std::size_t, error_code&) {
    values_.push_back(Value::string(take_part(s)));
    return true;
  }
  bool on_key_part(string_view s, std::size_t, error_code&) {
    part_.append(s.data(), s.size());
    return true;
  }
  bool on_key(string_view s, std::size_t, error_code&) {
    keys_.push_back(take_part(s));
    return true;
  }

  bool on_number_part(string_view s, error_code&) {
    part_.append(s.data(), s.size());
    return true;
  }
  bool on_int64(std::int64_t, string_view s, error_code&) { return on_number(s); }
  bool on_uint64(std::uint64_t, string_view s, error_code&) { return on_number(s); }
  bool on_double(double, string_view s, error_code&) { return on_number(s); }

  bool on_bool(bool b, error_code&) {
    values_.push_back(Value::boolean(b));
    return true;
  }
  bool on_null(error_code&) {
    values_.emplace_back();
    return true;
  }
  bool on_comment_part(string_view, error_code&) { return true; }
  bool on_comment(string_view, error_code&) { return true; }

  Value take_result() { return std::move(values_.back()); }

 private:
  bool on_number(string_view s) {
    values_.push_back(Value::number(take_part(s)));
    return true;
  }

  std::string take_part(string_view last) {
    if (part_.empty()) return std::string(last.data(), last.size());
    part_.append(last.data(), last.size());
    return std::exchange(part_, std::string());
  }

  std::vector<Value> values_;
  std::vector<std::string> keys_;
  std::string part_;
};

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// "at line L column C" of the byte at `offset`; at the end of the text the column is that of the
// last character, as when nothing more could be read.
std::string position(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  const std::size_t column = offset - line_start + (offset < text.size() ? 1 : 0);
  return " at line " + std::to_string(line) + " column " + std::to_string(column);
}

std::string describe_failure(const error_code& ec, std::string_view text, std::size_t offset) {
  namespace bj = boost::json;
  if (offset >= text.size()) return "EOF while parsing a value";
  if (ec == bj::error::too_deep) return "recursion limit exceeded";
  if (ec == bj::error::exponent_overflow) return "number out of range";
  if (ec == bj::error::illegal_leading_surrogate || ec == bj::error::illegal_trailing_surrogate)
    return "lone leading surrogate in hex escape";
  if (ec == bj::error::expected_hex_digit || ec == bj::error::expected_utf16_escape) return "invalid escape";
  const auto c = static_cast<unsigned char>(text[offset]);
  if (c >= 0x80) return "invalid unicode code point";
  if (c < 0x20 && !is_space(static_cast<char>(c)))
    return "control character (\\u0000-\\u001F) found while parsing a string";
  return "expected value";
}

}  // namespace

Result<Value, ParseError> parse(std::string_view text, ParseOptions options) {
  boost::json::parse_options parser_options;
  parser_options.max_depth = options.max_depth;
  parser_options.allow_comments = false;
  parser_options.allow_trailing_commas = false;
  parser_options.allow_invalid_utf8 = false;
  boost::json::basic_parser<ValueBuilder> parser(parser_options);

  error_code ec;
  const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
  if (ec && ec != boost::json::error::extra_data) {
    return fail(ParseError{describe_failure(ec, text, used) + position(text, used)});
  }
  if (!parser.done()) return fail(ParseError{"EOF while parsing a value" + position(text, text.size())});
  for (std::size_t i = used; i < text.size(); ++i) {
    if (!is_space(text[i])) return fail(ParseError{"trailing characters" + position(text, i)});
  }
  return parser.handler().take_result();
}

}  // namespace orlume::json
