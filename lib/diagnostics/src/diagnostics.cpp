#include "orlume/diagnostics/diagnostics.hpp"

#include <unistd.h>

#include "orlume/diagnostics/fields.hpp"
#include "orlume/diagnostics/files.hpp"
#include "orlume/diagnostics/line.hpp"
#include "orlume/diagnostics/redact.hpp"

namespace orlume::diagnostics {
namespace {

constexpr std::string_view kEchoPrefix = "[OrlumeDesktop] ";

// Set while this thread holds the sink mutex: a terminate hook that logs from inside the file write
// must not wait for a lock its own thread holds.
thread_local bool writing_file = false;

}  // namespace

Diagnostics::Diagnostics(std::filesystem::path dir, std::string component, std::optional<std::string> home)
    : home_(std::move(home)), sink_(std::move(dir), std::move(component)) {}

IoResult<std::unique_ptr<Diagnostics>> Diagnostics::create(std::filesystem::path dir, std::string component,
                                                           std::optional<std::string> home) {
  ORLUME_TRY(create_private_directories(dir));
  return std::unique_ptr<Diagnostics>(new Diagnostics(std::move(dir), std::move(component), std::move(home)));
}

bool Diagnostics::enabled(log::Level level, std::string_view target) const noexcept {
  return level >= log::Level::Info && target.starts_with(kOwnTargetPrefix);
}

std::string Diagnostics::line_of(const log::Event& event, std::chrono::system_clock::time_point when) const {
  return redact(format_line(when, event), home_);
}

void Diagnostics::event(const log::Event& event) noexcept {
  if (!enabled(event.level, event.target)) return;
  try {
    write_line(line_of(event, std::chrono::system_clock::now()));
  } catch (...) {
    // Out of memory while building the line: the event is lost, the program goes on.
  }
}

void Diagnostics::write_line(std::string_view line) noexcept {
  echo(line);
  append_to_file(line);
}

void Diagnostics::echo(std::string_view line) const noexcept {
  if (!echo_.load(std::memory_order_relaxed)) return;
  try {
    // One write call per line keeps the lines of different threads apart.
    std::string text;
    text.reserve(kEchoPrefix.size() + line.size() + 1);
    text.append(kEchoPrefix).append(line) += '\n';
    [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, text.data(), text.size());
  } catch (...) {
  }
}

void Diagnostics::append_to_file(std::string_view line) noexcept {
  if (writing_file || poisoned_.load(std::memory_order_acquire)) return;
  try {
    std::lock_guard lock(mutex_);
    writing_file = true;
    sink_.append(line);
    writing_file = false;
  } catch (...) {
    // The sink's state is unknown after a failure half-way: later lines stay out of the file.
    writing_file = false;
    poisoned_.store(true, std::memory_order_release);
  }
}

}  // namespace orlume::diagnostics
