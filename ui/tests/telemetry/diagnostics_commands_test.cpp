/*
 * Runs the export and open-folder commands on a headless application and checks their JSON
 * answers, the files on disk and what the journal recorded. The fixture points XDG_DATA_HOME into
 * a temporary folder, from which both the tests and the commands derive the log folder. For an
 * export the dialog's answer is scripted before the call; without one the dialog counts as
 * dismissed. The last test feeds answers straight to local_file_path, which decides what counts as
 * a local file.
 */
#include "orlume/native/telemetry/diagnostics_commands.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "orlume/diagnostics/files.hpp"
#include "orlume/endpoint/directory.hpp"
#include "orlume/testing/files.hpp"
#include "orlume/testing/headless_application.hpp"
#include "orlume/testing/scoped_variable.hpp"
#include "orlume/testing/temp_dir.hpp"

using orlume::testing::read_file;
using orlume::testing::ScopedVariable;
using orlume::testing::write_file;

namespace orlume::native {
namespace {

namespace fs = std::filesystem;
using platform::headless::entry::Dialog;
using platform::headless::entry::Opened;

// A private data folder as the control directory's parent, with the application on top.
struct DiagnosticsFixture : ::testing::Test {
  // Member order matters: root refers into temp, data_home is built from root, and the application
  // starts only once the variable is set. Destruction runs backwards, so the folder goes last.
  orlume::testing::TempDir temp;
  const fs::path& root = temp.path();
  ScopedVariable data_home{"XDG_DATA_HOME", (root / "data").string()};
  test::HeadlessApplication application;

  fs::path log_folder() const {
    // Looked up at each call. EXPECT is used because ASSERT cannot leave a function that returns a
    // value; root stands in on failure so that an empty base is not dereferenced.
    auto base = endpoint::default_directory();
    EXPECT_TRUE(base.has_value());
    return diagnostics::directory(base ? *base : root);
  }
  void write_logs() const {
    fs::create_directories(log_folder());
    write_file(log_folder() / "app.1.log", "older app line\n");
    // The CRLF here comes out as a plain line feed in the expected export.
    write_file(log_folder() / "app.log", "app line one\r\napp line two\n");
    write_file(log_folder() / "helper.log", "helper line\n");
  }
  test::HeadlessApplication& app() { return application; }
};

TEST_F(DiagnosticsFixture, ExportWritesTheAppAndHelperLogsToTheChosenFile) {
  write_logs();
  const auto out = root / "export.txt";
  app().backend->script_dialog_answer(out.string());

  auto answer = app().call("desktop_export_diagnostics");

  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.json, "true");
  EXPECT_EQ(read_file(out),
            "Orlume Games diagnostics\n"
            "\n== app.1.log\nolder app line\n"
            "\n== app.log\napp line one\napp line two\n"
            "\n== helper.log\nhelper line\n");
  auto dialogs = app().journal->all<Dialog>();
  ASSERT_EQ(dialogs.size(), 1U);
  EXPECT_EQ(dialogs[0].kind, "save");
  EXPECT_EQ(dialogs[0].title, "Export Orlume Games diagnostics");
  EXPECT_EQ(dialogs[0].message, "orlume-games-diagnostics.txt");
  EXPECT_EQ(dialogs[0].filters, (std::vector<platform::FileFilter>{{"Text", {"*.txt"}}}));
}

TEST_F(DiagnosticsFixture, ExportReplacesAnExistingFileAndTakesAFileAddress) {
  write_logs();
  const auto out = root / "old export.txt";
  // The export of these logs is 119 bytes and this text is longer, so writing over it without
  // truncating would leave dots at the end, where the ends_with check would catch them.
  write_file(out,
             "something much longer than the export that must not survive it ......... "
             "......................................................................");
  app().backend->script_dialog_answer("file://" + (root / "old%20export.txt").string());

  EXPECT_EQ(app().call("desktop_export_diagnostics").json, "true");
  EXPECT_TRUE(read_file(out).starts_with("Orlume Games diagnostics\n\n== app.1.log\n"));
  EXPECT_TRUE(read_file(out).ends_with("\n== helper.log\nhelper line\n"));
}

TEST_F(DiagnosticsFixture, CancellingTheDialogAnswersFalseAndWritesNothing) {
  write_logs();
  // Entries directly under root are counted, not those below; a file made there after a dismissed
  // dialog would raise the count.
  const auto before = std::distance(fs::directory_iterator(root), fs::directory_iterator());

  auto answer = app().call("desktop_export_diagnostics");  // no scripted answer: dismissed

  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.json, "false");
  EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), before);
  EXPECT_EQ(app().journal->all<Dialog>().size(), 1U);
}

TEST_F(DiagnosticsFixture, ExportRefusesAnswersItCannotWriteTo) {
  write_logs();
  // There are two kinds of refusal: an answer that is no absolute path or well-formed file address
  // gets one message, a good path that cannot be written gets the other. Errors are JSON strings,
  // hence the inner quotes.
  struct Case {
    std::string chosen;
    const char* error;
    const char* why;
  } cases[] = {
      {"export.txt", "\"Choose a local file\"", "a relative path names no local file"},
      {"content://documents/42", "\"Choose a local file\"", "an address of another scheme"},
      {"file://relative.txt", "\"Choose a local file\"", "a file address without a path"},
      {"file:///tmp/bad%zzescape", "\"Choose a local file\"", "a broken escape"},
      {(root / "missing" / "export.txt").string(), "\"Could not export diagnostics\"", "no such folder"},
  };
  for (const auto& c : cases) {
    app().backend->script_dialog_answer(c.chosen);
    auto answer = app().call("desktop_export_diagnostics");
    EXPECT_FALSE(answer.ok) << c.why;
    EXPECT_EQ(answer.json, c.error) << c.why;
  }
  // The export must not create the chosen file's parent to make the write succeed.
  EXPECT_FALSE(fs::exists(root / "missing"));
}

TEST_F(DiagnosticsFixture, OpenCreatesTheFolderAndHandsItToTheOpener) {
  ASSERT_FALSE(fs::exists(log_folder()));

  auto answer = app().call("desktop_open_diagnostics");

  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.json, "null");
  EXPECT_TRUE(fs::is_directory(log_folder()));
  auto opened = app().journal->all<Opened>();
  ASSERT_EQ(opened.size(), 1U);
  EXPECT_EQ(opened[0].url, "file://" + log_folder().string());
}

TEST_F(DiagnosticsFixture, OpenAnswersTheFolderTextWhenTheOpenerRefuses) {
  app().backend->set_opener_fails(true);
  auto answer = app().call("desktop_open_diagnostics");
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.json, "\"Could not open the diagnostics folder\"");
}

TEST_F(DiagnosticsFixture, BothCommandsAnswerWhenThereIsNoApplicationDirectory) {
  // Cleared after the application was built, so the commands must look the directory up when they
  // are called. With both variables gone there is none, and the empty journal below shows that
  // this is settled before any dialog opens.
  ScopedVariable no_data_home("XDG_DATA_HOME", std::nullopt);
  ScopedVariable no_home("HOME", std::nullopt);
  for (const char* command : {"desktop_export_diagnostics", "desktop_open_diagnostics"}) {
    auto answer = app().call(command);
    EXPECT_FALSE(answer.ok) << command;
    EXPECT_EQ(answer.json, "\"Application directory unavailable\"") << command;
  }
  EXPECT_TRUE(app().journal->all<Dialog>().empty());
  EXPECT_TRUE(app().journal->all<Opened>().empty());
}

TEST(LocalFilePath, AcceptsAbsolutePathsAndFileAddressesOnly) {
  struct Case {
    std::string chosen;
    std::optional<std::string> path;
  } cases[] = {
      {"/home/player/out.txt", "/home/player/out.txt"},
      {"file:///home/player/my%20log.txt", "/home/player/my log.txt"},
      {"out.txt", std::nullopt},
      {"", std::nullopt},
      {"https://example.com/out.txt", std::nullopt},
      {"file://host/out.txt", std::nullopt},
      {"file:///x%2", std::nullopt},
  };
  // An address that names a host and an escape cut short, as in x%2, both give no path.
  for (const auto& c : cases) EXPECT_EQ(local_file_path(c.chosen), c.path) << c.chosen;
}

}  // namespace
}  // namespace orlume::native
