// The library's commands through the real orlume-probe and the stand-in daemon on its demo library,
// as separate processes: what each command sends (the daemon's request log) and what the page receives.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "orlume/testing/probe_world.hpp"

namespace {

using orlume::testing::logged_request;

// The stand-in daemon on the shipped demo data, its request log, and the probe pointed at it.
class LibraryCommands : public ::testing::Test {
 protected:
  void start(const std::string& scenario = "normal") {
    world_.emplace(scenario);
    ASSERT_TRUE(world_->ready());
  }

  orlume::testing::ProbeWorld::Outcome invoke(const std::string& command, const std::string& arguments,
                                              const std::vector<std::string>& dialog_answers = {}) {
    auto outcome = world_->invoke(command, arguments, dialog_answers);
    // A refused command also exits with 0: its refusal is an err line in the output. Another
    // status therefore means that the probe itself failed, and its error text is shown.
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    return outcome;
  }

  std::optional<orlume::testing::ProbeWorld> world_;
};

// The output is compared whole, line breaks included, with any dialog line ahead of the final ok
// or err line. dialog_answers comes last and has a default, so rows that open no dialog, or whose
// dialog is cancelled, can leave it out.
struct Case {
  const char* why;
  const char* command;
  std::string arguments;
  std::vector<std::string> sent;  // the requests, in order; none when nothing may be sent
  std::string out;                // the probe's lines
  std::vector<std::string> dialog_answers{};
};

void expect_case(const Case& c, const auto& outcome) {
  SCOPED_TRACE(c.why);
  // The whole list must match, so an extra, missing or reordered request fails. It covers this one
  // invocation, not everything the daemon has logged since it started.
  EXPECT_EQ(outcome.sent, c.sent);
  EXPECT_EQ(outcome.out, c.out);
}

const std::string kWatch = logged_request(R"("library_watch")");

// The rows share one daemon and run from top to bottom, so the row that reads notifications as
// true stands before the one that saves them as false. An empty request list beside an err line
// means the command was refused before the daemon was asked; a request beside an err line means
// the refusal came after asking.
TEST_F(LibraryCommands, EachCommandSendsWhatItMustAndAnswersWithACodeOrASentence) {
  start();
  // Some rows send something other than what they were given. The unknown member later is dropped
  // from the update check. A change to notifications alone first opens a watch, then sends the
  // full record with the other settings filled in, while openAtLogin appears in the answer but not
  // in that request.
  const Case cases[] = {
      {"moving through the management command sends nothing",
       "desktop_manage_library",
       R"({"action":{"kind":"move_library","directory":"/tmp/games"}})",
       {},
       "err \"invalid_release\"\n"},
      {"a check for updates is sent and answered with null",
       "desktop_manage_library",
       R"({"action":{"kind":"check_updates","later":1}})",
       {logged_request(R"({"library_manage":{"action":{"kind":"check_updates"}}})")},
       "ok null\n"},
      {"an unknown management kind is the framework's argument error",
       "desktop_manage_library",
       R"({"action":{"kind":"Organize"}})",
       {},
       "err \"invalid args `action` for command `desktop_manage_library`: unknown variant `Organize`, "
       "expected one "
       "of `check_updates`, `preferences`, `organize`, `set_update_mode`, `choose_program`, "
       "`refresh_storage`, "
       "`clear_cache`, `move_library`\"\n"},
      {"an install without artwork sends artwork null",
       "desktop_install",
       R"({"gameId":"game_010","title":"Sunken Garden"})",
       {logged_request(R"({"install":{"game_id":"game_010","title":"Sunken Garden","artwork":null}})")},
       "ok null\n"},
      {"a paid game outside the library is not owned",
       "desktop_install",
       R"({"gameId":"game_003","title":"Copper Harbor","artwork":"art/game_003/key-art"})",
       {logged_request(
           R"({"install":{"game_id":"game_003","title":"Copper Harbor","artwork":"art/game_003/key-art"}})")},
       "err \"not_owned\"\n"},
      {"an action outside the ten is refused before anything is sent",
       "desktop_download",
       R"({"gameId":"game_001","action":"launch"})",
       {},
       "err \"invalid args `action` for command `desktop_download`: unknown variant `launch`, expected one "
       "of "
       "`pause`, `resume`, `retry`, `cancel`, `repair`, `play`, `stop`, `update`, `uninstall`, "
       "`prioritize`\"\n"},
      {"playing a game outside the library",
       "desktop_download",
       R"({"gameId":"game_003","action":"play"})",
       {logged_request(R"({"download":{"game_id":"game_003","action":"play"}})")},
       "err \"not_owned\"\n"},
      {"a choice of program outside the game's own",
       "desktop_manage_library",
       R"({"action":{"kind":"choose_program","game_id":"game_007","program":"/bin/sh"}})",
       {logged_request(
           R"({"library_manage":{"action":{"kind":"choose_program","game_id":"game_007","program":"/bin/sh"}}})")},
       "err \"program_missing\"\n"},
      {"reading the preferences only opens a watch",
       "desktop_preferences",
       R"({"changes":null})",
       {kWatch},
       "ok {\"openAtLogin\":false,\"notifications\":true}\n"},
      {"turning notifications off saves the whole record",
       "desktop_preferences",
       R"({"changes":{"notifications":false}})",
       {kWatch,
        logged_request(
            R"({"library_manage":{"action":{"kind":"preferences","preferences":{"notifications":false,"bytesPerSecond":0,"pauseWhilePlaying":true,"scheduleStart":0,"scheduleEnd":0,"pauseUpdates":false}}}})")},
       "ok {\"openAtLogin\":false,\"notifications\":false}\n"},
      {"a change the page cannot make",
       "desktop_preferences",
       R"({"changes":{"theme":"dark"}})",
       {},
       "err \"invalid args `changes` for command `desktop_preferences`: unknown field `theme`, expected "
       "`openAtLogin` or `notifications`\"\n"},
      {"the folder chooser cancelled",
       "desktop_move_library",
       "{}",
       {},
       "dialog folder Move Orlume games to\u2026\nok null\n"},
      {"a folder that is not on this computer",
       "desktop_move_library",
       "{}",
       {},
       "dialog folder Move Orlume games to\u2026\nerr \"Choose a local folder\"\n",
       {"sftp://host/games"}},
  };
  for (const Case& c : cases) expect_case(c, invoke(c.command, c.arguments, c.dialog_answers));
}

TEST_F(LibraryCommands, MovingTheLibraryWhileADownloadRunsIsRefusedAsBusy) {
  start();
  const Case c{"the demo library starts with a download under way",
               "desktop_move_library",
               "{}",
               {logged_request(
                   R"({"library_manage":{"action":{"kind":"move_library","directory":"/tmp/new games"}}})")},
               "dialog folder Move Orlume games to\u2026\n"
               "err \"Stop games and pause downloads before moving the library.\"\n",
               {"file://localhost/tmp/new%20games"}};
  expect_case(c, invoke(c.command, c.arguments, c.dialog_answers));
}

// The change names both settings the page can make, yet the saved record has further fields, such
// as bytesPerSecond, that the page does not supply. Without the watch's reply the command stops
// with an error, so kWatch is the only request and no preferences are sent.
TEST_F(LibraryCommands, ASlowFirstWatchReplyIsNoSettingsAndNothingIsSaved) {
  start("slow-first-reply");
  const Case c{"the watch answers after its two seconds",
               "desktop_preferences",
               R"({"changes":{"openAtLogin":true,"notifications":true}})",
               {kWatch},
               "err \"Could not read desktop settings\"\n"};
  expect_case(c, invoke(c.command, c.arguments));
}

}  // namespace
