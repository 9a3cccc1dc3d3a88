// The logging facade: one subscriber per process, asked before each event is built. Its own program,
// since the subscriber is installed for the whole process.

#include "orlume/core/log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/testing/captured_log.hpp"

namespace orlume::log {
namespace {

// Takes events of targets under "orlume_" at INFO and above, as the program's log does.
class OwnTargets final : public Subscriber {
 public:
  // Counts every question in the mutable asked, so a test can tell an event dropped before the
  // subscriber was consulted from one that the subscriber itself refused.
  bool enabled(Level level, std::string_view target) const noexcept override {
    ++asked;
    return level >= Level::Info && target.starts_with("orlume_");
  }
  void event(const Event& event) noexcept override {
    // Flattens an event to one line, such as "INFO orlume_test after_install", with " name=value"
    // added for each field in the order given.
    std::string line = std::string(to_string(event.level)) + " " + std::string(event.target) + " " +
                       std::string(event.message);
    for (const auto& field : event.fields) {
      line += " " + std::string(field.name) + "=" + orlume::testing::log_value_text(field.value);
    }
    lines.push_back(std::move(line));
  }
  Level minimum_level() const noexcept override { return Level::Info; }

  mutable int asked = 0;
  std::vector<std::string> lines;
};

// The tests share this one subscriber. Function statics make the installation happen once, in
// whichever test calls first, and the subscriber lives as long as the process that logs to it.
OwnTargets& installed() {
  static OwnTargets subscriber;
  static const bool once = [] {
    // Must come before install: the first test looks for this event's absence from the lines.
    info("orlume_test", "before_install");
    return install(subscriber);
  }();
  EXPECT_TRUE(once);
  return subscriber;
}

TEST(LogFacade, DropsEventsBeforeTheSubscriberAndKeepsTheFirstSubscriber) {
  auto& subscriber = installed();
  // Holds while no earlier test has left a line behind; the tests run in written order by default.
  EXPECT_TRUE(subscriber.lines.empty());
  OwnTargets second;
  EXPECT_FALSE(install(second));
  info("orlume_test", "after_install");
  EXPECT_TRUE(second.lines.empty());
  ASSERT_FALSE(subscriber.lines.empty());
  EXPECT_EQ(subscriber.lines.back(), "INFO orlume_test after_install");
}

TEST(LogFacade, SkipsLevelsBelowTheMinimumWithoutAskingAndAsksAboutTheRest) {
  auto& subscriber = installed();
  // Lines and count carry over from earlier tests, so both start afresh here.
  subscriber.lines.clear();
  subscriber.asked = 0;
  debug("orlume_test", "below_the_minimum");
  // Debug lies below minimum_level(), so the facade drops it without a call to enabled().
  EXPECT_EQ(subscriber.asked, 0);
  EXPECT_FALSE(enabled(Level::Trace, "orlume_test"));
  EXPECT_TRUE(enabled(Level::Warn, "orlume_test"));
  // Error passes the level check, but the target lacks the "orlume_" prefix.
  EXPECT_FALSE(enabled(Level::Error, "other_crate"));
  error("other_crate", "refused_by_target");
  EXPECT_TRUE(subscriber.lines.empty());
}

TEST(LogFacade, PassesEveryKindOfFieldValueInOrder) {
  auto& subscriber = installed();
  subscriber.lines.clear();
  const std::string owned = "owned text";
  // The largest 64-bit unsigned value, 2^64 - 1, which would come out wrong if it passed through a
  // signed type.
  const unsigned long long big = 18446744073709551615ull;
  warn("orlume_test", "fields",
       {{"text", "literal"},
        {"owned", owned},
        {"signed", -42},
        {"unsigned", big},
        {"flag", false},
        {"float", 0.5}});
  ASSERT_EQ(subscriber.lines.size(), 1u);
  EXPECT_EQ(subscriber.lines[0],
            "WARN orlume_test fields text=literal owned=owned text signed=-42 unsigned=18446744073709551615 "
            "flag=false float=0.5");
}

TEST(LogFacade, NamesEachLevel) {
  struct Case {
    Level level;
    std::string_view name;
  } cases[] = {{Level::Trace, "TRACE"},
               {Level::Debug, "DEBUG"},
               {Level::Info, "INFO"},
               {Level::Warn, "WARN"},
               {Level::Error, "ERROR"}};
  for (const auto& c : cases) EXPECT_EQ(to_string(c.level), c.name);
}

TEST(LogFacade, KnowsNoPanicLocationBeforeAPanic) {
  EXPECT_EQ(panic_location(), "");
}

}  // namespace
}  // namespace orlume::log
