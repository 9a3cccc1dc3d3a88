/*
 * Parses one complete JSON text into a Value by handing it in a single call to Boost.JSON's
 * parser, whose events a DocumentBuilder gathers into values. Whitespace alone may follow the
 * document; then the builder gives up its result. On failure, the error code and the offset where
 * parsing stopped become a message with line and column.
 */
#include "orlume/core/json/parse.hpp"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/error.hpp>
#include <cstddef>
#include <string>
#include <utility>

#include "document_builder.hpp"

namespace orlume::json {
namespace {

using boost::json::error_code;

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
  // Must come first: text[offset] is read further down and needs an offset inside the text.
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
  // The text size goes to the DocumentBuilder's constructor, which sizes its arena by it.
  boost::json::basic_parser<detail::DocumentBuilder> parser(parser_options, text.size());

  error_code ec;
  // The false says that no more text will follow, so a number at the very end, as in "12", counts
  // as finished.
  const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
  // Text after the document is left to the loop below, which accepts whitespace and reports the
  // first other byte.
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
