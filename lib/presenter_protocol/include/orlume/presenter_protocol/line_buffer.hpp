#pragma once
// Bytes read from a pipe, cut into lines at each line feed. A line may arrive in many pieces and
// many lines in one piece; the line feed itself is consumed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orlume::presenter_protocol {

class LineBuffer {
 public:
  void append(std::string_view bytes) { bytes_.append(bytes); }
  // Everything held: the complete lines not yet taken and the unterminated tail.
  [[nodiscard]] std::size_t size() const { return bytes_.size() - taken_; }
  // The bytes before the next line feed, or none until one has arrived.
  [[nodiscard]] std::optional<std::string> take_line();
  // The unterminated tail (a last line without its line feed), leaving the buffer empty.
  [[nodiscard]] std::string take_rest();

 private:
  void compact();

  std::string bytes_;
  std::size_t taken_ = 0;
};

// The presenter's input: held bytes beyond the frame bound end the presenter. The bound covers the
// carried-over tail and the new data together, before any line is taken out.
[[nodiscard]] bool presenter_input_overflows(const LineBuffer& buffer);

// The application's reading of presenter output: lines of at most kApplicationLineBytes with their
// line feed; a longer line, or one that is not UTF-8, ends the reading.
class ApplicationLineReader {
 public:
  enum class Outcome { line, need_more, stop };
  struct Next {
    Outcome outcome;
    std::string line;  // for Outcome::line, without its line feed
  };

  void append(std::string_view bytes) { buffer_.append(bytes); }
  // The next whole line, or need_more, or stop for a line over the bound or not UTF-8.
  [[nodiscard]] Next next();
  // At the end of the output: the last line without a line feed, if any (stop when it is empty,
  // too long or not UTF-8).
  [[nodiscard]] Next finish();

 private:
  LineBuffer buffer_;
};

}  // namespace orlume::presenter_protocol
