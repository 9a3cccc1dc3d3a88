#pragma once
// The log subscriber of a test program: installed once for the whole process, it keeps every event
// as a line "LEVEL message name=value ..." under its target, for tests to take.

#include <fmt/format.h>

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orlume/core/log.hpp"

namespace orlume::testing {

// A field value as the captured line shows it.
inline std::string log_value_text(const log::Value& value) {
  switch (value.kind()) {
    case log::Value::Kind::Text:
      return std::string(value.text());
    case log::Value::Kind::Signed:
      return std::to_string(value.signed_number());
    case log::Value::Kind::Unsigned:
      return std::to_string(value.unsigned_number());
    case log::Value::Kind::Boolean:
      return value.boolean() ? "true" : "false";
    case log::Value::Kind::Float:
      return fmt::format("{}", value.float_number());
  }
  return {};
}

class CapturedLog final : public log::Subscriber {
 public:
  static CapturedLog& installed() {
    static CapturedLog log;
    static const bool once = log::install(log);
    (void)once;
    return log;
  }

  bool enabled(log::Level, std::string_view) const noexcept override { return true; }
  void event(const log::Event& event) noexcept override {
    std::string line = std::string(log::to_string(event.level)) + " " + std::string(event.message);
    for (const auto& field : event.fields)
      line += " " + std::string(field.name) + "=" + log_value_text(field.value);
    std::lock_guard lock(mutex_);
    lines_[std::string(event.target)].push_back(std::move(line));
  }

  // The lines of `target` kept since the last take.
  std::vector<std::string> take(std::string_view target) {
    std::lock_guard lock(mutex_);
    auto found = lines_.find(std::string(target));
    if (found == lines_.end()) return {};
    return std::exchange(found->second, {});
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::vector<std::string>> lines_;  // guarded by mutex_
};

}  // namespace orlume::testing
