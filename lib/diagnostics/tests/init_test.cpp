// The process-wide log: installed once, fed by the facade, told about panics. Every test shares one
// installation made by the first of them that runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "orlume/core/log.hpp"
#include "orlume/diagnostics/diagnostics.hpp"
#include "orlume/diagnostics/files.hpp"
#include "orlume/testing/files.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::diagnostics {
namespace {

using orlume::testing::read_file;
using orlume::testing::TempDir;

// Removed as the program ends, when the log writes no more.
const TempDir& control_directory() {
  static const TempDir dir;
  return dir;
}

std::string app_log() {
  return read_file(file_path(directory(control_directory().path()), "app", 0));
}

// Installs the log once for this process; the event before it must go nowhere.
void install_once() {
  static const bool installed = [] {
    log::info("orlume_test", "before_install");
    return init(control_directory().path(), "app");
  }();
  ASSERT_TRUE(installed);
}

TEST(Init, InstallsTheLogOnceAndDropsEarlierEvents) {
  install_once();
  EXPECT_EQ(app_log().find("before_install"), std::string::npos);
  std::string content = app_log();
  const std::string head =
      " INFO orlume_desktop_daemon::diagnostics diagnostics_started component=app version=1.0.14 commit=";
  std::size_t at = content.find(head);
  ASSERT_NE(at, std::string::npos) << content;
  std::string commit = content.substr(at + head.size(), 40);
  EXPECT_TRUE(std::ranges::all_of(commit, [](char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); }))
      << commit;
  EXPECT_EQ(content.substr(at + head.size() + 40, 24), " environment=production\n");
}

TEST(Init, ASecondCallChangesNothing) {
  install_once();
  TempDir other;
  EXPECT_FALSE(init(other.path(), "helper"));
  EXPECT_FALSE(std::filesystem::exists(directory(other.path())));
  log::info("orlume_test", "after_second_init");
  EXPECT_NE(app_log().find("INFO orlume_test after_second_init\n"), std::string::npos);
}

TEST(Init, TheFacadeSkipsEventsTheLogNeverWrites) {
  install_once();
  EXPECT_TRUE(log::enabled(log::Level::Warn, "orlume_x"));
  EXPECT_FALSE(log::enabled(log::Level::Debug, "orlume_x"));
  EXPECT_FALSE(log::enabled(log::Level::Error, "library"));
  log::debug("orlume_test", "debug_event");
  log::error("library", "library_event");
  log::warn("orlume_test", "warn_event", {{"attempt", 3}});
  std::string content = app_log();
  EXPECT_EQ(content.find("debug_event"), std::string::npos);
  EXPECT_EQ(content.find("library_event"), std::string::npos);
  EXPECT_NE(content.find("WARN orlume_test warn_event attempt=3\n"), std::string::npos);
}

TEST(Init, APanicIsLoggedWithItsPlace) {
  install_once();
  GTEST_FLAG_SET(death_test_style, "fast");
  int line = __LINE__ + 1;
  EXPECT_DEATH(log::panic(), "panic reason=init_test\\.cpp:");
  EXPECT_NE(app_log().find("ERROR orlume_desktop_daemon::diagnostics panic reason=init_test.cpp:" +
                           std::to_string(line) + "\n"),
            std::string::npos);
}

}  // namespace
}  // namespace orlume::diagnostics
