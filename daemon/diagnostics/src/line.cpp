#include "orlume/diagnostics/line.hpp"

#include <fmt/format.h>

#include <ctime>

#include "utf8.hpp"

namespace orlume::diagnostics {

std::string timestamp(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  auto millis = floor<milliseconds>(when);
  auto seconds = floor<std::chrono::seconds>(millis);
  std::time_t whole = system_clock::to_time_t(seconds);
  std::tm utc{};
  ::gmtime_r(&whole, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                     utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, (millis - seconds).count());
}

std::string format_line(std::string_view timestamp, log::Level level, std::string_view target,
                        const Fields& fields) {
  std::string line;
  line.reserve(128);
  line += timestamp;
  line += ' ';
  line += log::to_string(level);
  line += ' ';
  append_escaped(line, target);
  line += ' ';
  append_escaped(line, fields.message);
  for (const auto& [name, value] : fields.fields) {
    line += ' ';
    append_escaped(line, name);
    line += '=';
    append_escaped(line, value);
  }
  return line;
}

}  // namespace orlume::diagnostics
