/*
 * Defines the text format of native crash reports and turns stored reports into events.
 * write_report and parse_report are the two sides of the format: a fixed first line, then lines
 * that each start with a keyword. take_pending_reports collects the reports found in a folder, and
 * crash_event builds the event for one of them. The signal handler writes its signal, message and
 * frame lines by itself, so a change of keyword or field order has to be made there as well.
 */
#include "orlume/crash/native_report.hpp"

#include <fmt/format.h>
#include <signal.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace orlume::crash {
namespace {

constexpr std::string_view kFirstLine = "orlume-crash-report 1";
constexpr std::uintmax_t kMaxReportBytes = 1 << 20;

// Takes the next word off the front of rest and leaves the space after it in place. A caller that
// wants the remaining text, such as a message or a path with spaces, therefore drops exactly one
// character. With no word left it returns an empty view.
std::string_view next_word(std::string_view& rest) {
  const std::size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  const std::size_t end = rest.find(' ');
  std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  return word;
}

template <typename N>
Result<N, ReportError> number(std::string_view word) {
  int base = 10;
  if (word.starts_with("0x")) {
    word.remove_prefix(2);
    base = 16;
  }
  N value{};
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  // The whole word must be a number: "0x1f" gives 31 and "-6" is valid for an int, while "12ab", a
  // bare "0x" and a value too large for N fail.
  if (error != std::errc{} || end != word.data() + word.size() || word.empty())
    return fail(ReportError{"bad number in crash report"});
  return value;
}

Result<void, ReportError> read_line(NativeCrash& crash, std::string_view line) {
  std::string_view rest = line;
  const std::string_view word = next_word(rest);
  if (word == "process") {
    crash.process = std::string(next_word(rest));
  } else if (word == "release") {
    crash.release = std::string(next_word(rest));
  } else if (word == "signal") {
    crash.signal = ORLUME_TRY(number<int>(next_word(rest)));
    crash.code = ORLUME_TRY(number<int>(next_word(rest)));
    crash.fault_address = ORLUME_TRY(number<std::uintptr_t>(next_word(rest)));
  } else if (word == "message") {
    crash.message = std::string(rest.substr(rest.empty() ? 0 : 1));
  } else if (word == "frame") {
    crash.frames.push_back(ORLUME_TRY(number<std::uintptr_t>(next_word(rest))));
  } else if (word == "image") {
    LoadedImage image;
    image.base = ORLUME_TRY(number<std::uintptr_t>(next_word(rest)));
    image.size = ORLUME_TRY(number<std::uintptr_t>(next_word(rest)));
    const std::string_view build_id = next_word(rest);
    // The "-" holds the place of a missing build id, so that the path stays the fourth field.
    image.build_id = build_id == "-" ? std::string() : std::string(build_id);
    image.path = std::string(rest.substr(rest.empty() ? 0 : 1));
    crash.images.push_back(std::move(image));
  } else if (!word.empty()) {
    return fail(ReportError{"unknown line in crash report"});
  }
  return {};
}

std::string signal_name(int number) {
  switch (number) {
    case SIGSEGV:
      return "SIGSEGV";
    case SIGBUS:
      return "SIGBUS";
    case SIGILL:
      return "SIGILL";
    case SIGFPE:
      return "SIGFPE";
    case SIGABRT:
      return "SIGABRT";
    case SIGTRAP:
      return "SIGTRAP";
    case SIGSYS:
      return "SIGSYS";
    default:
      return fmt::format("signal {}", number);
  }
}

std::optional<std::string> read_small_file(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::file_size(path, error) > kMaxReportBytes || error) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return in ? std::optional(text.str()) : std::nullopt;
}

}  // namespace

Result<NativeCrash, ReportError> parse_report(std::string_view text) {
  if (!text.starts_with(kFirstLine)) return fail(ReportError{"not a crash report"});
  NativeCrash crash;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    // start is 0 only for the first line, which was checked above. A last line without a newline
    // ends at text.size(), and the step past it ends the loop.
    if (start > 0) ORLUME_TRY(read_line(crash, text.substr(start, end - start)));
    start = end + 1;
  }
  if (crash.signal == 0) return fail(ReportError{"crash report without a signal"});
  return crash;
}

std::string write_report(const NativeCrash& crash) {
  std::string text = fmt::format("{}\nprocess {}\nrelease {}\n", kFirstLine, crash.process, crash.release);
  // With no signal the line is left out, which lets the signal handler's set-up use this function
  // for its header and image lines.
  if (crash.signal != 0)
    text += fmt::format("signal {} {} {}\n", crash.signal, crash.code, hex_address(crash.fault_address));
  if (!crash.message.empty()) text += fmt::format("message {}\n", crash.message);
  for (std::uintptr_t frame : crash.frames) text += fmt::format("frame {}\n", hex_address(frame));
  for (const LoadedImage& image : crash.images) {
    text += fmt::format("image {} {} {} {}\n", hex_address(image.base), hex_address(image.size),
                        image.build_id.empty() ? "-" : image.build_id, image.path);
  }
  return text;
}

Event crash_event(const NativeCrash& crash) {
  Stacktrace trace;
  // Reports list the innermost frame first, events list it last. Symbols are not looked up because
  // the addresses belong to another process.
  for (auto frame = crash.frames.rbegin(); frame != crash.frames.rend(); ++frame)
    trace.frames.push_back(address_frame(*frame, false));
  const std::string name = signal_name(crash.signal);
  // A report with a message comes from a panic, so the event names the panic and not the signal
  // that ended the process.
  const bool panicked = !crash.message.empty();
  Exception exception{.type = panicked ? "panic" : name,
                      .value = panicked ? crash.message
                                        : fmt::format("Fatal signal {} (code {}) at address {}", name,
                                                      crash.code, hex_address(crash.fault_address)),
                      .stacktrace = std::move(trace),
                      .mechanism = Mechanism{.type = panicked ? "panic" : "signalhandler", .handled = false}};
  Event event{.level = Level::fatal, .exception = ExceptionList{{std::move(exception)}}};
  if (!crash.release.empty()) event.release = crash.release;
  if (!crash.images.empty()) event.debug_meta = debug_meta(crash.images);
  return event;
}

std::vector<NativeCrash> take_pending_reports(const std::filesystem::path& folder) {
  std::vector<NativeCrash> reports;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() != ".crash") continue;
    auto text = read_small_file(entry.path());
    // Removal comes before parsing, so a damaged report is not tried again at each start. A folder
    // that cannot be opened gives an empty list.
    std::filesystem::remove(entry.path(), error);
    if (!text) continue;
    if (auto crash = parse_report(*text)) reports.push_back(std::move(*crash));
  }
  return reports;
}

}  // namespace orlume::crash
