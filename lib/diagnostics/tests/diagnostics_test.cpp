#include "orlume/diagnostics/diagnostics.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <sstream>
#include <thread>
#include <vector>

#include "orlume/diagnostics/files.hpp"
#include "orlume/testing/files.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::diagnostics {
namespace {

using namespace std::chrono;
using orlume::testing::mode_of;
using orlume::testing::read_file;
using orlume::testing::TempDir;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream input(text);
  for (std::string line; std::getline(input, line);) lines.push_back(line);
  return lines;
}

// The line without its timestamp, after checking the timestamp's shape.
std::string without_timestamp(const std::string& line) {
  EXPECT_GE(line.size(), 25u);
  EXPECT_EQ(line.substr(23, 2), "Z ") << line;
  return line.size() > 25 ? line.substr(25) : std::string();
}

class DiagnosticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::umask(022);
    auto created = Diagnostics::create(dir_, "app", std::nullopt);
    ASSERT_TRUE(created.has_value());
    log_ = std::move(*created);
  }
  void emit(log::Level level, std::string_view target, std::string_view message,
            std::initializer_list<log::Field> fields = {}) {
    log::Event event{level, target, message, {fields.begin(), fields.size()}};
    if (log_->enabled(level, target)) log_->event(event);
  }
  std::vector<std::string> written() const { return lines_of(read_file(file_path(dir_, "app", 0))); }

  TempDir temp_;
  std::filesystem::path dir_ = temp_.path() / "control" / "diagnostics";
  std::unique_ptr<Diagnostics> log_;
};

TEST_F(DiagnosticsTest, TheFolderAndTheControlDirectoryItCreatesAreOwnerOnly) {
  EXPECT_EQ(mode_of(dir_), 0700u);
  EXPECT_EQ(mode_of(dir_.parent_path()), 0700u);
}

TEST_F(DiagnosticsTest, AnExistingFolderKeepsItsMode) {
  std::filesystem::path shared = temp_.path() / "shared";
  std::filesystem::create_directory(shared);
  ::chmod(shared.c_str(), 0755);
  ASSERT_TRUE(Diagnostics::create(shared / "diagnostics", "app", std::nullopt).has_value());
  EXPECT_EQ(mode_of(shared), 0755u);
  EXPECT_EQ(mode_of(shared / "diagnostics"), 0700u);
}

TEST_F(DiagnosticsTest, AFolderThatCannotBeCreatedIsAnError) {
  orlume::testing::write_file(temp_.path() / "file", "x");
  auto created = Diagnostics::create(temp_.path() / "file" / "diagnostics", "app", std::nullopt);
  EXPECT_FALSE(created.has_value());
}

TEST_F(DiagnosticsTest, OnlyOwnEventsAtInfoAndAboveAreWritten) {
  struct Case {
    log::Level level;
    const char* target;
    bool written;
    const char* reason;
  } cases[] = {
      {log::Level::Info, "orlume_desktop_ui::native", true, "INFO of our own"},
      {log::Level::Warn, "orlume_desktop_daemon::client", true, "WARN of our own"},
      {log::Level::Error, "orlume_x", true, "ERROR of our own"},
      {log::Level::Debug, "orlume_desktop_ui::native", false, "DEBUG is below INFO"},
      {log::Level::Trace, "orlume_desktop_ui::native", false, "TRACE is below INFO"},
      {log::Level::Error, "hyper::client", false, "a library's target"},
      {log::Level::Error, "orlume", false, "the prefix needs its underscore"},
  };
  for (const Case& c : cases) EXPECT_EQ(log_->enabled(c.level, c.target), c.written) << c.reason;
  for (const Case& c : cases) emit(c.level, c.target, c.reason);
  EXPECT_EQ(written().size(), 3u);
}

TEST_F(DiagnosticsTest, AnEventBecomesOneRedactedLine) {
  emit(log::Level::Warn, "orlume_desktop_daemon::crash", "crash_report_rejected",
       {{"status", 429}, {"user", "jane@example.com"}, {"error", "sent to jane@example.com"}});
  auto lines = written();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(without_timestamp(lines[0]),
            "WARN orlume_desktop_daemon::crash crash_report_rejected status=429 user=<redacted> error=sent "
            "to <email>");
}

TEST_F(DiagnosticsTest, TheLineOfAnEventCarriesItsTime) {
  log::Field fields[] = {{"status", 429}};
  auto when = sys_days{2026y / March / 1} + 9h + 15min + 2s + 417ms;
  EXPECT_EQ(log_->line_of({log::Level::Warn, "orlume_desktop_daemon::crash", "crash_report_rejected", fields},
                          when),
            "2026-03-01T09:15:02.417Z WARN orlume_desktop_daemon::crash crash_report_rejected status=429");
}

TEST_F(DiagnosticsTest, BreaksInOutsideTextStayOnOneLine) {
  emit(log::Level::Error, "orlume_x", "first\nT ERROR orlume_x forged", {{"error", "a\r\nb"}});
  auto lines = written();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(without_timestamp(lines[0]), "ERROR orlume_x first\\nT ERROR orlume_x forged error=a\\r\\nb");
}

TEST_F(DiagnosticsTest, TheHomeDirectoryIsHidden) {
  auto created = Diagnostics::create(dir_, "home", std::string("/Users/someone"));
  ASSERT_TRUE(created.has_value());
  log::Event event{log::Level::Info, "orlume_x", "opened /Users/someone/Library/a.txt", {}};
  (*created)->event(event);
  auto lines = lines_of(read_file(file_path(dir_, "home", 0)));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(without_timestamp(lines[0]), "INFO orlume_x opened ~/Library/a.txt");
}

TEST_F(DiagnosticsTest, LinesFromManyThreadsNeverMix) {
  constexpr int kThreads = 8;
  constexpr int kEach = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < kEach; ++i)
        emit(log::Level::Info, "orlume_x", "tick", {{"attempt", t}, {"pid", i}});
    });
  }
  for (auto& thread : threads) thread.join();
  auto lines = written();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kEach));
  std::vector<int> next(kThreads, 0);
  for (const auto& line : lines) {
    int t = -1;
    int i = -1;
    ASSERT_EQ(std::sscanf(without_timestamp(line).c_str(), "INFO orlume_x tick attempt=%d pid=%d", &t, &i), 2)
        << line;
    ASSERT_TRUE(t >= 0 && t < kThreads);
    EXPECT_EQ(i, next[t]++) << "each thread's lines stay in its order";
  }
}

}  // namespace
}  // namespace orlume::diagnostics
