#include "orlume/diagnostics/export.hpp"

#include <gtest/gtest.h>

#include "orlume/diagnostics/files.hpp"
#include "orlume/testing/files.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::diagnostics {
namespace {

using orlume::testing::read_file;
using orlume::testing::TempDir;
using orlume::testing::write_file;

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void log_file(std::string_view component, unsigned n, std::string_view content) {
    write_file(file_path(dir_, component, n), content);
  }
  std::string exported(const std::optional<std::string>& home = std::nullopt) {
    auto result = export_logs(temp_.path(), out_, home);
    EXPECT_TRUE(result.has_value());
    return read_file(out_);
  }

  TempDir temp_;
  std::filesystem::path dir_ = directory(temp_.path());
  std::filesystem::path out_ = temp_.path() / "export.txt";
};

TEST_F(ExportTest, WithoutLogFilesOnlyTheHeaderIsWritten) {
  EXPECT_EQ(exported(), "Orlume Games diagnostics\n");
}

TEST_F(ExportTest, WithoutTheFolderOnlyTheHeaderIsWritten) {
  std::filesystem::remove(dir_);
  EXPECT_EQ(exported(), "Orlume Games diagnostics\n");
}

TEST_F(ExportTest, SectionsComeOldestFirstAppBeforeHelper) {
  log_file("helper", 0, "h0\n");
  log_file("app", 0, "a0 first\na0 second\n");
  log_file("app", 2, "a2\n");
  log_file("other", 0, "not ours\n");
  EXPECT_EQ(exported(),
            "Orlume Games diagnostics\n"
            "\n== app.2.log\na2\n"
            "\n== app.log\na0 first\na0 second\n"
            "\n== helper.log\nh0\n");
}

TEST_F(ExportTest, LinesAreRedactedAgainInBothComponents) {
  log_file("app", 0, "opened /home/tester/x password=hunter2\n");
  log_file("helper", 1, "read /home/tester/games mail bob@example.com\n");
  EXPECT_EQ(exported(std::string("/home/tester")),
            "Orlume Games diagnostics\n"
            "\n== app.log\nopened ~/x password=<redacted>\n"
            "\n== helper.1.log\nread ~/games mail <email>\n");
}

TEST_F(ExportTest, LineEndsAndLastLinesAreNormalised) {
  struct Case {
    const char* reason;
    std::string content;
    std::string section;
  } cases[] = {
      {"Windows line ends become newlines", "a\r\nb\r\n", "a\nb\n"},
      {"a last line without a newline counts", "a\nb", "a\nb\n"},
      {"an empty file gives its heading only", "", ""},
      {"an empty line stays", "a\n\nb\n", "a\n\nb\n"},
      {"an unreadable line ends the file", "good\nbad \xff\nlater\n", "good\n"},
  };
  for (const Case& c : cases) {
    log_file("app", 0, c.content);
    log_file("helper", 0, "next\n");
    EXPECT_EQ(exported(), "Orlume Games diagnostics\n\n== app.log\n" + c.section + "\n== helper.log\nnext\n")
        << c.reason;
  }
}

TEST_F(ExportTest, AnExistingOutputFileIsReplaced) {
  write_file(out_, std::string(10000, 'z'));
  EXPECT_EQ(exported(), "Orlume Games diagnostics\n");
}

TEST_F(ExportTest, AnOutputThatCannotBeCreatedIsAnError) {
  auto result = export_logs(temp_.path(), temp_.path() / "missing" / "export.txt", std::nullopt);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind, IoErrorKind::NotFound);
}

TEST_F(ExportTest, TheLogFilesAreLeftAsTheyWere) {
  log_file("app", 0, "a password=x\n");
  exported();
  EXPECT_EQ(read_file(file_path(dir_, "app", 0)), "a password=x\n");
}

}  // namespace
}  // namespace orlume::diagnostics
