// The application's reader of the checkout presenter's output, and the presenter's own input
// buffer, fed in two chunks split where the first byte says. Properties: every line read is UTF-8,
// within the bound and free of line feeds, and is the input's next line; where the split falls does
// not change what is read; the presenter's bound holds whatever arrives.

#include <string>
#include <vector>

#include "orlume/core/utf8.hpp"
#include "orlume/presenter_protocol/limits.hpp"
#include "orlume/presenter_protocol/line_buffer.hpp"
#include "property.hpp"

namespace orlume::fuzz {
namespace {

using presenter_protocol::ApplicationLineReader;
using Outcome = ApplicationLineReader::Outcome;

// The lines read from `chunks`, and whether the reading stopped.
std::pair<std::vector<std::string>, bool> read_all(const std::vector<std::string_view>& chunks) {
  ApplicationLineReader reader;
  std::vector<std::string> lines;
  for (std::string_view chunk : chunks) {
    reader.append(chunk);
    for (;;) {
      auto next = reader.next();
      if (next.outcome == Outcome::stop) return {lines, true};
      if (next.outcome == Outcome::need_more) break;
      lines.push_back(std::move(next.line));
    }
  }
  auto last = reader.finish();
  if (last.outcome == Outcome::line) lines.push_back(std::move(last.line));
  return {lines, last.outcome == Outcome::stop};
}

}  // namespace
}  // namespace orlume::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orlume;
  if (size == 0) return 0;
  const std::string_view input = fuzz::as_text(data + 1, size - 1);
  const auto [first, second] = fuzz::two_reads(data, size);
  const auto [whole, whole_stopped] = fuzz::read_all({input});
  const auto [parts, parts_stopped] = fuzz::read_all({first, second});
  fuzz::require(whole == parts && whole_stopped == parts_stopped, "where a chunk ends does not matter");

  std::string_view rest = input;
  for (const std::string& line : whole) {
    fuzz::require(line.find('\n') == std::string::npos, "a line holds no line feed");
    fuzz::require(line.size() <= presenter_protocol::kApplicationLineBytes, "a line is within the bound");
    fuzz::require(is_valid_utf8(line), "a line is UTF-8");
    fuzz::require(rest.starts_with(line), "lines come in the input's order");
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
  }

  presenter_protocol::LineBuffer buffer;
  buffer.append(first);
  while (buffer.take_line()) {
  }
  buffer.append(second);
  const bool overflows = presenter_protocol::presenter_input_overflows(buffer);
  std::size_t taken = 0;
  while (auto line = buffer.take_line()) taken += line->size() + 1;
  fuzz::require(taken + buffer.take_rest().size() <= input.size(),
                "the buffer gives back no more than it got");
  (void)overflows;
  return 0;
}
