#pragma once
// The crash-report event as the protocol's JSON carries it: the members we fill, scrub or read
// back from the page. Reading is lenient (unknown members are dropped, so nothing we do not clean
// is ever sent on); every member may be missing and is then left out when written.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orlume/core/json/record.hpp"

namespace orlume::crash {

enum class Level { debug, info, warning, error, fatal };

// Names and values in arrival order; a name appears once.
struct Tags {
  std::vector<std::pair<std::string, std::string>> entries{};

  void set(std::string name, std::string value);
  [[nodiscard]] const std::string* find(std::string_view name) const;
  bool operator==(const Tags&) const = default;
};

// Context name -> context object, kept whole (scrubbing removes one member of one kind).
struct Contexts {
  json::Object entries{};
  bool operator==(const Contexts&) const = default;
};

struct Frame {
  std::optional<std::string> function{};
  std::optional<std::string> symbol{};
  std::optional<std::string> module{};
  std::optional<std::string> package{};
  std::optional<std::string> filename{};
  std::optional<std::string> abs_path{};
  std::optional<std::uint64_t> lineno{};
  std::optional<std::uint64_t> colno{};
  std::optional<std::vector<std::string>> pre_context{};
  std::optional<std::string> context_line{};
  std::optional<std::vector<std::string>> post_context{};
  std::optional<bool> in_app{};
  std::optional<json::Value> vars{};
  std::optional<std::string> instruction_addr{};
  std::optional<std::string> symbol_addr{};
  std::optional<std::string> image_addr{};
  std::optional<std::string> platform{};
  bool operator==(const Frame&) const = default;
};

// Frames oldest first: the crashing frame is the last.
struct Stacktrace {
  std::vector<Frame> frames{};
  bool operator==(const Stacktrace&) const = default;
};

struct Mechanism {
  std::string type{};
  std::optional<bool> handled{};
  std::optional<bool> synthetic{};
  bool operator==(const Mechanism&) const = default;
};

struct Exception {
  std::optional<std::string> type{};
  std::optional<std::string> value{};
  std::optional<std::string> module{};
  std::optional<Stacktrace> stacktrace{};
  std::optional<Mechanism> mechanism{};
  bool operator==(const Exception&) const = default;
};

struct ExceptionList {
  std::vector<Exception> values{};
  bool operator==(const ExceptionList&) const = default;
};

struct Thread {
  std::optional<json::Value> id{};  // a number or a text
  std::optional<std::string> name{};
  std::optional<Stacktrace> stacktrace{};
  std::optional<bool> crashed{};
  std::optional<bool> current{};
  bool operator==(const Thread&) const = default;
};

struct ThreadList {
  std::vector<Thread> values{};
  bool operator==(const ThreadList&) const = default;
};

// One loaded image; the path members are those the image kinds of the protocol have.
struct DebugImage {
  std::optional<std::string> type{};
  std::optional<std::string> name{};
  std::optional<std::string> code_file{};
  std::optional<std::string> debug_file{};
  std::optional<std::string> code_id{};
  std::optional<std::string> debug_id{};
  std::optional<std::string> image_addr{};
  std::optional<std::uint64_t> image_size{};
  std::optional<std::string> arch{};
  bool operator==(const DebugImage&) const = default;
};

struct DebugMeta {
  std::vector<DebugImage> images{};
  bool operator==(const DebugMeta&) const = default;
};

struct LogEntry {
  std::optional<std::string> message{};
  std::optional<std::vector<json::Value>> params{};
  bool operator==(const LogEntry&) const = default;
};

struct Sdk {
  std::string name{};
  std::string version{};
  bool operator==(const Sdk&) const = default;
};

struct Event {
  std::optional<std::string> event_id{};  // 32 lower-case hexadecimal digits
  std::optional<double> timestamp{};      // seconds since the Unix epoch
  std::optional<Level> level{};
  std::optional<std::string> platform{};
  std::optional<std::string> logger{};
  std::optional<std::string> message{};
  std::optional<LogEntry> logentry{};
  std::optional<std::string> transaction{};
  std::optional<std::string> culprit{};
  std::optional<std::string> server_name{};
  std::optional<std::string> release{};
  std::optional<std::string> dist{};
  std::optional<std::string> environment{};
  std::optional<json::Value> user{};
  std::optional<json::Value> request{};
  std::optional<Contexts> contexts{};
  std::optional<json::Value> breadcrumbs{};
  std::optional<json::Value> extra{};
  std::optional<json::Value> modules{};
  std::optional<std::vector<std::string>> fingerprint{};
  std::optional<Tags> tags{};
  std::optional<ExceptionList> exception{};
  std::optional<Stacktrace> stacktrace{};
  std::optional<ThreadList> threads{};
  std::optional<DebugMeta> debug_meta{};
  std::optional<Sdk> sdk{};
  bool operator==(const Event&) const = default;
};

// ---- descriptions ----

constexpr auto describe(json::tag<Level>) {
  return json::enumeration<Level>("crash::Level", json::lenient, json::named(Level::debug, "debug"),
                                  json::named(Level::info, "info"), json::named(Level::warning, "warning"),
                                  json::named(Level::error, "error"), json::named(Level::fatal, "fatal"));
}

constexpr auto describe(json::tag<Frame>) {
  using json::left_out_when_absent;
  return json::record<Frame>("crash::Frame", json::lenient,
                             json::member("function", &Frame::function, left_out_when_absent),
                             json::member("symbol", &Frame::symbol, left_out_when_absent),
                             json::member("module", &Frame::module, left_out_when_absent),
                             json::member("package", &Frame::package, left_out_when_absent),
                             json::member("filename", &Frame::filename, left_out_when_absent),
                             json::member("abs_path", &Frame::abs_path, left_out_when_absent),
                             json::member("lineno", &Frame::lineno, left_out_when_absent),
                             json::member("colno", &Frame::colno, left_out_when_absent),
                             json::member("pre_context", &Frame::pre_context, left_out_when_absent),
                             json::member("context_line", &Frame::context_line, left_out_when_absent),
                             json::member("post_context", &Frame::post_context, left_out_when_absent),
                             json::member("in_app", &Frame::in_app, left_out_when_absent),
                             json::member("vars", &Frame::vars, left_out_when_absent),
                             json::member("instruction_addr", &Frame::instruction_addr, left_out_when_absent),
                             json::member("symbol_addr", &Frame::symbol_addr, left_out_when_absent),
                             json::member("image_addr", &Frame::image_addr, left_out_when_absent),
                             json::member("platform", &Frame::platform, left_out_when_absent));
}

constexpr auto describe(json::tag<Stacktrace>) {
  return json::record<Stacktrace>("crash::Stacktrace", json::lenient,
                                  json::member("frames", &Stacktrace::frames, json::defaulted));
}

constexpr auto describe(json::tag<Mechanism>) {
  using json::left_out_when_absent;
  return json::record<Mechanism>("crash::Mechanism", json::lenient, json::member("type", &Mechanism::type),
                                 json::member("handled", &Mechanism::handled, left_out_when_absent),
                                 json::member("synthetic", &Mechanism::synthetic, left_out_when_absent));
}

constexpr auto describe(json::tag<Exception>) {
  using json::left_out_when_absent;
  return json::record<Exception>("crash::Exception", json::lenient,
                                 json::member("type", &Exception::type, left_out_when_absent),
                                 json::member("value", &Exception::value, left_out_when_absent),
                                 json::member("module", &Exception::module, left_out_when_absent),
                                 json::member("stacktrace", &Exception::stacktrace, left_out_when_absent),
                                 json::member("mechanism", &Exception::mechanism, left_out_when_absent));
}

constexpr auto describe(json::tag<ExceptionList>) {
  return json::record<ExceptionList>("crash::ExceptionList", json::lenient,
                                     json::member("values", &ExceptionList::values, json::defaulted));
}

constexpr auto describe(json::tag<Thread>) {
  using json::left_out_when_absent;
  return json::record<Thread>("crash::Thread", json::lenient,
                              json::member("id", &Thread::id, left_out_when_absent),
                              json::member("name", &Thread::name, left_out_when_absent),
                              json::member("stacktrace", &Thread::stacktrace, left_out_when_absent),
                              json::member("crashed", &Thread::crashed, left_out_when_absent),
                              json::member("current", &Thread::current, left_out_when_absent));
}

constexpr auto describe(json::tag<ThreadList>) {
  return json::record<ThreadList>("crash::ThreadList", json::lenient,
                                  json::member("values", &ThreadList::values, json::defaulted));
}

constexpr auto describe(json::tag<DebugImage>) {
  using json::left_out_when_absent;
  return json::record<DebugImage>("crash::DebugImage", json::lenient,
                                  json::member("type", &DebugImage::type, left_out_when_absent),
                                  json::member("name", &DebugImage::name, left_out_when_absent),
                                  json::member("code_file", &DebugImage::code_file, left_out_when_absent),
                                  json::member("debug_file", &DebugImage::debug_file, left_out_when_absent),
                                  json::member("code_id", &DebugImage::code_id, left_out_when_absent),
                                  json::member("debug_id", &DebugImage::debug_id, left_out_when_absent),
                                  json::member("image_addr", &DebugImage::image_addr, left_out_when_absent),
                                  json::member("image_size", &DebugImage::image_size, left_out_when_absent),
                                  json::member("arch", &DebugImage::arch, left_out_when_absent));
}

constexpr auto describe(json::tag<DebugMeta>) {
  return json::record<DebugMeta>("crash::DebugMeta", json::lenient,
                                 json::member("images", &DebugMeta::images, json::defaulted));
}

constexpr auto describe(json::tag<LogEntry>) {
  using json::left_out_when_absent;
  return json::record<LogEntry>("crash::LogEntry", json::lenient,
                                json::member("message", &LogEntry::message, left_out_when_absent),
                                json::member("params", &LogEntry::params, left_out_when_absent));
}

constexpr auto describe(json::tag<Sdk>) {
  return json::record<Sdk>("crash::Sdk", json::lenient, json::member("name", &Sdk::name),
                           json::member("version", &Sdk::version));
}

constexpr auto describe(json::tag<Event>) {
  using json::left_out_when_absent;
  return json::record<Event>("crash::Event", json::lenient,
                             json::member("event_id", &Event::event_id, left_out_when_absent),
                             json::member("timestamp", &Event::timestamp, left_out_when_absent),
                             json::member("level", &Event::level, left_out_when_absent),
                             json::member("platform", &Event::platform, left_out_when_absent),
                             json::member("logger", &Event::logger, left_out_when_absent),
                             json::member("message", &Event::message, left_out_when_absent),
                             json::member("logentry", &Event::logentry, left_out_when_absent),
                             json::member("transaction", &Event::transaction, left_out_when_absent),
                             json::member("culprit", &Event::culprit, left_out_when_absent),
                             json::member("server_name", &Event::server_name, left_out_when_absent),
                             json::member("release", &Event::release, left_out_when_absent),
                             json::member("dist", &Event::dist, left_out_when_absent),
                             json::member("environment", &Event::environment, left_out_when_absent),
                             json::member("user", &Event::user, left_out_when_absent),
                             json::member("request", &Event::request, left_out_when_absent),
                             json::member("contexts", &Event::contexts, left_out_when_absent),
                             json::member("breadcrumbs", &Event::breadcrumbs, left_out_when_absent),
                             json::member("extra", &Event::extra, left_out_when_absent),
                             json::member("modules", &Event::modules, left_out_when_absent),
                             json::member("fingerprint", &Event::fingerprint, left_out_when_absent),
                             json::member("tags", &Event::tags, left_out_when_absent),
                             json::member("exception", &Event::exception, left_out_when_absent),
                             json::member("stacktrace", &Event::stacktrace, left_out_when_absent),
                             json::member("threads", &Event::threads, left_out_when_absent),
                             json::member("debug_meta", &Event::debug_meta, left_out_when_absent),
                             json::member("sdk", &Event::sdk, left_out_when_absent));
}

}  // namespace orlume::crash

namespace orlume::json {

// An object of texts; numbers and booleans (which page libraries sometimes send) are kept as text.
template <>
struct Codec<crash::Tags> {
  static Result<crash::Tags, ReadError> read(const Value& value);
  static Value to_value(const crash::Tags& tags);
};

// An object of objects.
template <>
struct Codec<crash::Contexts> {
  static Result<crash::Contexts, ReadError> read(const Value& value);
  static Value to_value(const crash::Contexts& contexts);
};

}  // namespace orlume::json
