// The quit acknowledgement against a fake clock: each quit request's wait ends 2 s after it, and
// the native dialog opens only for a request that the page has not acknowledged by then.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "orlume/native/shell/quit_commands.hpp"
#include "orlume/testing/headless_application.hpp"

namespace orlume::native {
namespace {

using Ms = std::chrono::milliseconds;

// A step's time is an offset on the fake clock, so a case that spans several seconds runs without
// waiting for them. The steps of a case must be listed in rising time order, because run() takes
// them as they come and does not sort them.
struct Step {
  enum What { request, acknowledge } what;
  Ms at;
};

// Runs the steps in time order; each request's wait ends at its time plus the 2 s limit.
class FakeClock {
 public:
  explicit FakeClock(test::HeadlessApplication& fixture) : fixture_(fixture) {}

  // Before each step the waits that are due by then are finished, so a step meets the state a real
  // clock would have produced. With a request at 0 and an acknowledgement at 2500, the wait ending
  // at 2000 finishes first and asks, and the acknowledgement comes too late to prevent the dialog.
  void run(const std::vector<Step>& steps) {
    for (const auto& step : steps) {
      finish_waits_until(step.at);
      if (step.what == Step::request) {
        // The generation returned for this request is kept with its end time, so that
        // finish_quit_wait later judges this request and not whichever is the latest.
        waits_.emplace(step.at + kQuitAcknowledgeLimit, raise_quit_generation(*fixture_.state.desktop));
      } else {
        desktop_quit_shown(*fixture_.state.desktop);
      }
    }
    // No step follows, so every wait still open is finished here, whatever its end time.
    finish_waits_until(Ms::max());
  }

 private:
  // A wait that ends exactly at `now` is finished too, ahead of the step at that time. Pumping the
  // backend after each wait matters when several end together: a dialog flag still set would keep
  // the next one from asking.
  void finish_waits_until(Ms now) {
    while (!waits_.empty() && waits_.begin()->first <= now) {
      finish_quit_wait(*fixture_.app, waits_.begin()->second);
      waits_.erase(waits_.begin());
      // The dialog's answer (dismissed) arrives later; let it clear the flag.
      fixture_.backend->run_until([this] { return !fixture_.state.desktop->native_dialog_shown; },
                                  std::chrono::seconds(10));
    }
  }

  test::HeadlessApplication& fixture_;
  // Keyed by end time, so the first entry is the next wait to finish; a multimap lets two requests
  // made at the same moment both keep their wait.
  std::multimap<Ms, std::uint64_t> waits_;
};

TEST(QuitAcknowledgement, OpensTheNativeDialogOnlyForRequestsLeftUnacknowledged) {
  struct Case {
    const char* reason;
    std::vector<Step> steps;
    std::size_t dialogs;
  } cases[] = {
      {"acknowledged within 2 s", {{Step::request, Ms(0)}, {Step::acknowledge, Ms(300)}}, 0},
      {"never acknowledged", {{Step::request, Ms(0)}}, 1},
      {"acknowledged after the wait ended", {{Step::request, Ms(0)}, {Step::acknowledge, Ms(2500)}}, 1},
      {"two requests 1 s apart, acknowledged once after the second",
       {{Step::request, Ms(0)}, {Step::request, Ms(1000)}, {Step::acknowledge, Ms(1500)}},
       0},
      {"an acknowledgement before any request covers nothing later",
       {{Step::acknowledge, Ms(0)}, {Step::request, Ms(100)}},
       1},
      {"request 1 acknowledged, request 2 not",
       {{Step::request, Ms(0)}, {Step::acknowledge, Ms(500)}, {Step::request, Ms(3000)}},
       1},
      {"two unacknowledged requests, each wait asks once the other's dialog is answered",
       {{Step::request, Ms(0)}, {Step::request, Ms(5000)}},
       2},
  };
  // A new application for each case starts the journal and the quit counters afresh, so the dialog
  // count belongs to that case alone.
  for (const auto& c : cases) {
    test::HeadlessApplication fixture;
    FakeClock(fixture).run(c.steps);
    EXPECT_EQ(fixture.journal->all<platform::headless::entry::Dialog>().size(), c.dialogs) << c.reason;
  }
}

TEST(QuitAcknowledgement, AnAcknowledgementBeforeAnyRequestLeavesItAtZero) {
  test::HeadlessApplication fixture;
  desktop_quit_shown(*fixture.state.desktop);
  EXPECT_EQ(fixture.state.desktop->quit_acknowledged.load(), 0u);
}

TEST(QuitAcknowledgement, NoSecondDialogOpensWhileOneIsOnScreen) {
  test::HeadlessApplication fixture;
  // The flag alone stands for the open dialog. The request below is never acknowledged, so nothing
  // else would hold a second dialog back.
  fixture.state.desktop->native_dialog_shown = true;
  finish_quit_wait(*fixture.app, raise_quit_generation(*fixture.state.desktop));
  EXPECT_TRUE(fixture.journal->all<platform::headless::entry::Dialog>().empty());
}

TEST(QuitAcknowledgement, TheNativeDialogAsksWithItsThreeButtons) {
  test::HeadlessApplication fixture;
  fixture.backend->script_dialog_answer("Cancel");
  ask_quit_natively(*fixture.app);
  // The dialog reaches the journal some time after the request, and the assertion also protects
  // front() below from an empty list.
  ASSERT_TRUE(fixture.journal->wait_until(
      [](const auto& entries) {
        for (auto& e : entries)
          if (std::holds_alternative<platform::headless::entry::Dialog>(e)) return true;
        return false;
      },
      std::chrono::seconds(10)));
  const auto dialog = fixture.journal->all<platform::headless::entry::Dialog>().front();
  EXPECT_EQ(dialog.title, "Quit Orlume Games?");
  EXPECT_EQ(dialog.message, "Orlume Games is not responding. Quitting also stops any game that is running.");
  EXPECT_EQ(dialog.buttons, (std::vector<std::string>{"Quit", "Reload window", "Cancel"}));
  fixture.backend->run_until([&] { return !fixture.state.desktop->native_dialog_shown; },
                             std::chrono::seconds(10));
  // The wait above may also end by running out of time, so the flag is checked again. "Cancel" has
  // to leave the application running, hence `quitting` stays false.
  EXPECT_FALSE(fixture.state.desktop->native_dialog_shown);
  EXPECT_FALSE(fixture.state.desktop->quitting);
}

}  // namespace
}  // namespace orlume::native
