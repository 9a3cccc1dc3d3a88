#pragma once
// The structured logging facade every module writes through: an event has a level, a target naming
// the module ("orlume_desktop_daemon::client", "orlume_desktop_ui::native::update"), a short message
// such as "update_check_failed" and named fields.
//
//   log::warn("orlume_desktop_daemon::crash", "crash_report_rejected", {{"status", 429}});
//   log::info(kTarget, "daemon_started", {{"pid", pid}, {"outcome", "spawned"}});
//
// Events go to the one subscriber installed for the process; before it exists they are dropped.
// Field values are borrowed for the call only: temporaries in the argument list are fine.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <source_location>
#include <span>
#include <string>
#include <string_view>

namespace orlume::log {

enum class Level : std::uint8_t { Trace, Debug, Info, Warn, Error };

std::string_view to_string(Level level);

// One field value: text, an integer, a boolean or a float.
class Value {
 public:
  enum class Kind : std::uint8_t { Text, Signed, Unsigned, Boolean, Float };

  Value(std::string_view text) : kind_(Kind::Text), text_(text) {}
  Value(const char* text) : kind_(Kind::Text), text_(text) {}
  Value(const std::string& text) : kind_(Kind::Text), text_(text) {}
  Value(bool flag) : kind_(Kind::Boolean), boolean_(flag) {}
  Value(double number) : kind_(Kind::Float), float_(number) {}
  template <std::signed_integral T>
  requires(!std::same_as<T, char>) Value(T number) : kind_(Kind::Signed), signed_(number) {}
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char8_t>) Value(T number)
      : kind_(Kind::Unsigned), unsigned_(number) {}

  Kind kind() const { return kind_; }
  std::string_view text() const { return text_; }
  std::int64_t signed_number() const { return signed_; }
  std::uint64_t unsigned_number() const { return unsigned_; }
  bool boolean() const { return boolean_; }
  double float_number() const { return float_; }

 private:
  Kind kind_;
  std::string_view text_;
  union {
    std::int64_t signed_ = 0;
    std::uint64_t unsigned_;
    bool boolean_;
    double float_;
  };
};

struct Field {
  std::string_view name;
  Value value;
};

struct Event {
  Level level;
  std::string_view target;
  std::string_view message;
  std::span<const Field> fields;
};

// The process's event sink. Both calls may come from any thread at once and must not throw.
class Subscriber {
 public:
  virtual ~Subscriber() = default;
  // Whether events of this level and target can ever be written; asked before an event is built.
  virtual bool enabled(Level level, std::string_view target) const noexcept = 0;
  virtual void event(const Event& event) noexcept = 0;
  // Events below this level are skipped without asking the subscriber.
  virtual Level minimum_level() const noexcept { return Level::Trace; }
};

// Installs the process-wide subscriber; it is never removed and must live until the process ends.
// False when one is installed already (the first stays).
[[nodiscard]] bool install(Subscriber& subscriber) noexcept;
// Whether an event of this level and target would reach the subscriber (no subscriber: false).
// Worth asking before building costly field values.
bool enabled(Level level, std::string_view target) noexcept;
void emit(Level level, std::string_view target, std::string_view message,
          std::initializer_list<Field> fields = {}) noexcept;

inline void trace(std::string_view target, std::string_view message,
                  std::initializer_list<Field> fields = {}) {
  emit(Level::Trace, target, message, fields);
}
inline void debug(std::string_view target, std::string_view message,
                  std::initializer_list<Field> fields = {}) {
  emit(Level::Debug, target, message, fields);
}
inline void info(std::string_view target, std::string_view message,
                 std::initializer_list<Field> fields = {}) {
  emit(Level::Info, target, message, fields);
}
inline void warn(std::string_view target, std::string_view message,
                 std::initializer_list<Field> fields = {}) {
  emit(Level::Warn, target, message, fields);
}
inline void error(std::string_view target, std::string_view message,
                  std::initializer_list<Field> fields = {}) {
  emit(Level::Error, target, message, fields);
}

// An unrecoverable programming error: remembers where it happened for the terminate hook, then
// calls std::terminate.
[[noreturn]] void panic(std::source_location where = std::source_location::current()) noexcept;
// The place given to the last panic() on this thread, "file.cpp:line"; empty when terminate came from
// elsewhere (an uncaught exception).
std::string panic_location();

}  // namespace orlume::log
