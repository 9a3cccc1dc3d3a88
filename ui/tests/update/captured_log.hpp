/*
 * Installs one process-wide subscriber that turns each log event of the update target into a line
 * of text, which tests collect and clear through take; a mutex guards the lines, since events may
 * come from other threads than the test's.
 */
#pragma once
// The process's log subscriber for the update tests: keeps the update module's events as
// "LEVEL message field=value ...".

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "orlume/diagnostics/log.hpp"
#include "orlume/native/update/updates.hpp"

namespace orlume::native::update::test {

class CapturedLog final : public log::Subscriber {
 public:
  // The function-local statics run log::install once, on first use, and keep the subscriber alive
  // until the process ends.
  static CapturedLog& installed() {
    static CapturedLog log;
    static const bool once = log::install(log);
    (void)once;
    return log;
  }
  bool enabled(log::Level, std::string_view target) const noexcept override { return target == kLogTarget; }
  void event(const log::Event& event) noexcept override {
    std::string line = std::string(log::to_string(event.level)) + " " + std::string(event.message);
    for (const auto& field : event.fields) {
      line += " " + std::string(field.name) + "=" + std::string(field.value.text());
    }
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
  }
  std::vector<std::string> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(lines_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace orlume::native::update::test
