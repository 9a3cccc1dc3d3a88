#include "orlume/presenter_protocol/line_buffer.hpp"

#include "orlume/core/utf8.hpp"
#include "orlume/presenter_protocol/limits.hpp"

namespace orlume::presenter_protocol {

std::optional<std::string> LineBuffer::take_line() {
  std::size_t end = bytes_.find('\n', taken_);
  if (end == std::string::npos) {
    compact();
    return std::nullopt;
  }
  std::string line = bytes_.substr(taken_, end - taken_);
  taken_ = end + 1;
  return line;
}

std::string LineBuffer::take_rest() {
  std::string rest = bytes_.substr(taken_);
  bytes_.clear();
  taken_ = 0;
  return rest;
}

// Taken lines are dropped from the front once no complete line is left, so the storage holds only
// the tail between reads.
void LineBuffer::compact() {
  bytes_.erase(0, taken_);
  taken_ = 0;
}

bool presenter_input_overflows(const LineBuffer& buffer) {
  return buffer.size() > kPresenterFrameBytes;
}

namespace {

ApplicationLineReader::Next checked(std::string line) {
  if (line.size() + 1 > kApplicationLineBytes || !is_valid_utf8(line))
    return {ApplicationLineReader::Outcome::stop, {}};
  return {ApplicationLineReader::Outcome::line, std::move(line)};
}

}  // namespace

ApplicationLineReader::Next ApplicationLineReader::next() {
  if (auto line = buffer_.take_line()) return checked(std::move(*line));
  // A tail that already fills the bound cannot end within it once its line feed comes.
  if (buffer_.size() >= kApplicationLineBytes) return {Outcome::stop, {}};
  return {Outcome::need_more, {}};
}

ApplicationLineReader::Next ApplicationLineReader::finish() {
  if (auto line = buffer_.take_line()) return checked(std::move(*line));
  std::string rest = buffer_.take_rest();
  if (rest.empty() || rest.size() > kApplicationLineBytes) return {Outcome::stop, {}};
  if (!is_valid_utf8(rest)) return {Outcome::stop, {}};
  return {Outcome::line, std::move(rest)};
}

}  // namespace orlume::presenter_protocol
