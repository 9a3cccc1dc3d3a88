// The presentation over a running game on the application's real wiring, headless, with a stand-in
// presenter placed in a staged bundle and the stand-in daemon answering the sparks eligibility and
// the prompt's actions: what the presenter receives, and how each way a presenter misbehaves ends
// its presentation without a hang, a SIGPIPE or a pipe end left in another child.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "orlume/context/product.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/native/game_checkout/commands.hpp"
#include "orlume/native/game_checkout/purchases.hpp"
#include "orlume/native/kit/spawn.hpp"
#include "orlume/testing/application_world.hpp"
#include "orlume/testing/files.hpp"
#include "orlume/testing/temp_dir.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace t = orlume::testing;
namespace purchase = orlume::native::purchase;
namespace gc = orlume::auth::game_checkout;
using namespace std::chrono_literals;

constexpr auto kLimit = 20s;
constexpr std::string_view kPlayer = "player-demo";
// The player's sign-in advanced the epochs once: the first presentation is the second epoch.
constexpr std::uint64_t kFirst = 2;

gc::Snapshot prompt_state(std::uint64_t revision, std::string id, std::string game_name = "Lantern Circuit") {
  gc::Prompt prompt{.id = std::move(id),
                    .player_id = std::string(kPlayer),
                    .game_id = "game_lantern",
                    .game_name = std::move(game_name),
                    .game_pid = static_cast<std::uint32_t>(::getpid()),
                    .request_id = "request-1",
                    .version = 1,
                    .state = orlume::checkout::CheckoutState::awaiting_approval,
                    .expires_at = "2026-12-31T23:59:59Z",
                    .lines = {{"Lamp oil", 2, 15, 30}},
                    .total_sparks = 30};
  return gc::Snapshot{revision, std::move(prompt)};
}

orlume::auth::Account signed_in() {
  orlume::auth::Account account;
  account.status = orlume::auth::Status::signed_in;
  account.player.emplace();
  account.player->user_id = std::string(kPlayer);
  return account;
}

// A bundle tree of its own: the program's folder, the presenter helper and the page folder.
class StagedBundle {
 public:
  StagedBundle() {
    fs::create_directories(contents_ / "MacOS");
    const fs::path helper = contents_ / "Helpers/Orlume Checkout Presenter.app/Contents/MacOS";
    fs::create_directories(helper);
    fs::copy_file(fs::path(ORLUME_BINARY_DIR) / "bin" / "orlume-fake-presenter",
                  helper / "orlume-checkout-presenter");
    fs::create_directories(pages());
  }
  void behave(const std::string& behaviour) { t::write_file(pages() / "behaviour", behaviour); }
  [[nodiscard]] fs::path program() const { return contents_ / "MacOS" / "Orlume"; }
  [[nodiscard]] fs::path pages() const { return contents_ / "Resources" / "checkout-frontend"; }
  [[nodiscard]] std::vector<std::string> received() const { return lines(pages() / "received"); }

  static std::vector<std::string> lines(const fs::path& file) {
    std::vector<std::string> all;
    std::istringstream text(fs::exists(file) ? t::read_file(file) : "");
    for (std::string line; std::getline(text, line);) all.push_back(line);
    return all;
  }

 private:
  t::TempDir root_;
  fs::path contents_ = root_.path() / "Orlume Games.app" / "Contents";
};

// The ready limit is short so a silent presenter's case ends soon, yet long enough for a sanitizer-built
// presenter to start and say ready on a loaded machine.
orlume::native::ApplicationState state_for(const StagedBundle& bundle) {
  orlume::native::ApplicationState state;
  state.purchases = std::make_shared<purchase::Purchases>(purchase::PresenterPlace{bundle.program()}, 3s);
  return state;
}

// The daemon holds the prompt the tests present, so answers to it succeed.
t::DemoFile held_prompt() {
  auto held = orlume::json::write(prompt_state(1, "gp-1"));
  return {"game_checkout.json",
          R"({"push_interval_ms":1000,"states":[{"state":"game_checkout","version":16,"checkout":)" +
              held.value_or("") + "}]}"};
}

class Presenter : public ::testing::Test {
 protected:
  Presenter() {
    EXPECT_TRUE(app_.ready());
    purchases().account(signed_in());
  }

  purchase::Purchases& purchases() { return *app_.state.purchases; }
  const orlume::platform::App& app() { return *app_.app; }

  void push(gc::Snapshot state) {
    (void)orlume::native::spawn_on_runtime(app(), purchases().update(app(), std::move(state)), "push");
  }
  bool until(const std::function<bool()>& done) { return app_.backend->run_until(done, kLimit); }
  bool presenting(std::uint64_t epoch) { return purchases().current(epoch); }
  bool has_snapshot() {
    for (const auto& line : bundle_.received())
      if (line.find(R"("kind":"snapshot")") != std::string::npos) return true;
    return false;
  }

  StagedBundle bundle_;
  orlume::native::test::ApplicationWorld app_{{.changed = {held_prompt()}}, {.state = state_for(bundle_)}};
};

// A purchase window of the presentation's epoch, as nothing in the application opens one.
void open_purchase_window(const orlume::platform::App& app, std::uint64_t epoch) {
  orlume::platform::WindowSpec window;
  window.label = "purchase-" + std::to_string(epoch);
  window.url = std::string(orlume::context::product::kMainPageUrl);
  ASSERT_TRUE(app.create_window(std::move(window)));
}

TEST_F(Presenter, AReadyPresenterReceivesThePromptWithItsSpendingOnce) {
  bundle_.behave("ready");
  push(prompt_state(1, "gp-1"));
  ASSERT_TRUE(until([&] { return has_snapshot(); }));
  const auto received = bundle_.received();
  ASSERT_EQ(received.size(), 1u);
  auto expected = orlume::json::write_sorted(prompt_state(1, "gp-1"));
  ASSERT_TRUE(expected.has_value());
  EXPECT_EQ(received[0],
            R"({"checkout":)" + *expected + R"(,"epoch":2,"kind":"snapshot","spending":"allowed"})");
  EXPECT_TRUE(presenting(kFirst));
}

TEST_F(Presenter, TheSamePromptPushedAgainRefreshesTheRunningPresenter) {
  bundle_.behave("ready");
  push(prompt_state(1, "gp-1"));
  ASSERT_TRUE(until([&] { return has_snapshot(); }));
  push(prompt_state(2, "gp-1", "Lantern Circuit II"));
  ASSERT_TRUE(until([&] { return bundle_.received().size() == 2; }));
  EXPECT_NE(bundle_.received()[1].find(R"("epoch":2)"), std::string::npos);
  EXPECT_NE(bundle_.received()[1].find("Lantern Circuit II"), std::string::npos);
}

// Each way a presenter fails ends its presentation, which then stays closed for that prompt.
TEST_F(Presenter, EveryPresenterThatFailsEndsItsPresentation) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"silent", "never says ready: the ready timer closes it"},
      {"exit", "ends at once"},
      {"garbage", "writes a line that is not JSON"},
      {"line 65537", "writes a line one byte over the bound"},
  };
  std::uint64_t revision = 0;
  for (const auto& [behaviour, why] : cases) {
    SCOPED_TRACE(why);
    bundle_.behave(behaviour);
    const std::string prompt = "gp-" + behaviour;
    push(prompt_state(++revision, prompt));
    ASSERT_TRUE(until([&] { return purchases().closed_prompt() == prompt; }));
    EXPECT_EQ(purchases().presented_prompt(), std::nullopt);
    // The closed prompt is not presented again.
    push(prompt_state(++revision, prompt));
    app_.settle_workers();
    EXPECT_EQ(purchases().presented_prompt(), std::nullopt);
  }
}

TEST_F(Presenter, APromptWithoutAGameProcessIsNotPresented) {
  bundle_.behave("ready");
  for (const std::optional<std::uint32_t> pid :
       {std::optional<std::uint32_t>{}, std::optional<std::uint32_t>{0}}) {
    auto state = prompt_state(pid ? 2 : 1, pid ? "gp-zero" : "gp-none");
    state.prompt->game_pid = pid;
    const std::string id = state.prompt->id;
    push(std::move(state));
    ASSERT_TRUE(until([&] { return purchases().closed_prompt() == id; }));
    EXPECT_EQ(purchases().presented_prompt(), std::nullopt);
  }
  EXPECT_TRUE(bundle_.received().empty());
}

TEST_F(Presenter, AnOlderStateIsIgnoredAndASignOutEndsThePresentation) {
  bundle_.behave("ready");
  push(prompt_state(5, "gp-1"));
  ASSERT_TRUE(until([&] { return has_snapshot(); }));
  push(prompt_state(4, "gp-2"));
  app_.settle_workers();
  EXPECT_EQ(purchases().presented_prompt(), "gp-1");
  purchases().account(orlume::auth::Account{});
  EXPECT_EQ(purchases().presented_prompt(), std::nullopt);
  // Ended by the sign-out, not by itself: the prompt is not remembered as closed.
  EXPECT_EQ(purchases().closed_prompt(), std::nullopt);
}

TEST_F(Presenter, ALineOfExactlyTheBoundIsRead) {
  bundle_.behave("line 65536");
  push(prompt_state(1, "gp-1"));
  ASSERT_TRUE(until([&] { return has_snapshot(); }));
}

TEST_F(Presenter, APresenterThatStopsReadingIsClosedOnceItsQueueIsFullAndNothingHangs) {
  bundle_.behave("deaf");
  push(prompt_state(1, "gp-1"));
  ASSERT_TRUE(until([&] { return purchases().presented_prompt() == "gp-1"; }));
  // Each refresh is larger than a pipe holds: the writer blocks on the first, 16 more wait.
  const std::string big(100'000, 'n');
  std::uint64_t revision = 1;
  ASSERT_TRUE(until([&] {
    if (purchases().presented_prompt() == "gp-1") push(prompt_state(++revision, "gp-1", big));
    app_.settle_workers();
    return purchases().closed_prompt() == "gp-1";
  }));
  EXPECT_LE(revision, 40u);
}

TEST_F(Presenter, ASecondAnswerWhileOneIsAtTheDaemonIsBusy) {
  bundle_.behave("ready");
  push(prompt_state(1, "gp-1"));
  ASSERT_TRUE(until([&] { return has_snapshot(); }));
  // The first answer is taken and held, as if still at the daemon.
  auto first = purchases().prepare_receive(kFirst, purchase::Answer{7, kFirst, gc::Check{"gp-1"}});
  ASSERT_TRUE(std::holds_alternative<purchase::DaemonRequest>(first));
  // The second comes from a purchase window of the same epoch.
  open_purchase_window(app(), kFirst);
  const auto answer = app_.call(
      "desktop_purchase_message",
      R"({"message":{"kind":"action","id":8,"epoch":2,"action":{"kind":"check","promptId":"gp-1"}}})",
      "purchase-2");
  EXPECT_EQ(answer.json, "null");
  ASSERT_TRUE(until([&] { return bundle_.received().size() == 2; }));
  EXPECT_EQ(bundle_.received()[1], R"({"id":8,"kind":"reply","problem":"busy"})");
}

TEST_F(Presenter, ClosingAPurchaseWindowDismissesItsPromptAndKeepsTheWindow) {
  bundle_.behave("ready");
  push(prompt_state(1, "gp-1"));
  ASSERT_TRUE(until([&] { return has_snapshot(); }));
  open_purchase_window(app(), kFirst);
  app_.backend->user_closes("purchase-2");
  // The dismiss went to the daemon with request id 0; its answer goes to the presenter.
  ASSERT_TRUE(until([&] { return bundle_.received().size() == 2; }));
  EXPECT_NE(bundle_.received()[1].find(R"("id":0,"kind":"reply")"), std::string::npos)
      << bundle_.received()[1];
  EXPECT_NE(bundle_.received()[1].find(R"("prompt":null)"), std::string::npos) << bundle_.received()[1];
  EXPECT_TRUE(app().window("purchase-2").has_value());
}

TEST_F(Presenter, AWishForSparksCancelsThePromptAndOpensTheSparksPage) {
  bundle_.behave("ready");
  push(prompt_state(1, "gp-1"));
  ASSERT_TRUE(until([&] { return has_snapshot(); }));
  open_purchase_window(app(), kFirst);
  const auto answer =
      app_.call("desktop_purchase_message", R"({"message":{"kind":"sparks","epoch":2}})", "purchase-2");
  EXPECT_EQ(answer.json, "null");
  const auto link_told = [&] {
    for (const auto& event : app_.journal->all<orlume::platform::headless::entry::Event>())
      if (event.name == "desktop-link") return true;
    return false;
  };
  ASSERT_TRUE(until(link_told));
  // Nothing is sent to the surface for a wish for sparks.
  EXPECT_EQ(bundle_.received().size(), 1u);
}

TEST_F(Presenter, MessagesForAnotherEpochOrPromptAreIgnoredAndANonCanonicalWindowIsRefused) {
  bundle_.behave("ready");
  push(prompt_state(1, "gp-1"));
  ASSERT_TRUE(until([&] { return has_snapshot(); }));
  const std::vector<std::pair<std::uint64_t, purchase::Message>> ignored{
      {kFirst, purchase::Answer{1, kFirst + 1, gc::Check{"gp-1"}}},
      {kFirst, purchase::Answer{1, kFirst, gc::Check{"gp-0"}}},
      {kFirst + 1, purchase::Answer{1, kFirst + 1, gc::Check{"gp-1"}}},
      {kFirst + 1, purchase::Ready{}},
      {kFirst, purchase::Sparks{kFirst + 1}},
      {kFirst, purchase::Resize{300}},
  };
  for (const auto& [epoch, message] : ignored)
    EXPECT_TRUE(std::holds_alternative<std::monostate>(purchases().prepare_receive(epoch, message)));
  // A window the purchase permission admits, whose label is not a canonical epoch.
  orlume::platform::WindowSpec window;
  window.label = "purchase-02";
  window.url = std::string(orlume::context::product::kMainPageUrl);
  ASSERT_TRUE(app().create_window(std::move(window)));
  const auto refused =
      app_.call("desktop_purchase_message", R"({"message":{"kind":"ready"}})", "purchase-02");
  EXPECT_EQ(refused.json, R"("Not a purchase window")");
}

// The descriptors a child of this test inherits anyway (the test runner's own), listed by a child.
std::string inherited_fds(const fs::path& listed) {
  std::string program = (fs::path(ORLUME_BINARY_DIR) / "bin" / "orlume-fake-presenter").string();
  std::string option = "--list-fds";
  std::string path = listed.string();
  std::vector<char*> argv{program.data(), option.data(), path.data(), nullptr};
  pid_t child = 0;
  if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return "no child";
  int status = 0;
  ::waitpid(child, &status, 0);
  return t::read_file(listed);
}

TEST_F(Presenter, NoPipeEndOfARunningPresenterReachesAnotherChild) {
  const std::string before = inherited_fds(bundle_.pages() / "before");
  bundle_.behave("fds");
  push(prompt_state(1, "gp-1"));
  ASSERT_TRUE(until([&] { return has_snapshot(); }));
  // The presenter starts with nothing above standard error: the one descriptor it lists is the listing's own.
  EXPECT_EQ(t::read_file(bundle_.pages() / "fds"), "3\n") << "the presenter's own";
  // A child started while the presenter runs, as the daemon or a game would be.
  EXPECT_EQ(inherited_fds(bundle_.pages() / "while"), before) << "a later child's";
}

TEST(PurchaseWindowLabel, OnlyACanonicalEpochNamesAPurchaseWindow) {
  const std::vector<std::pair<std::string, std::optional<std::uint64_t>>> cases{
      {"purchase-12", 12},
      {"purchase-0", 0},
      {"purchase-18446744073709551615", 18446744073709551615ull},
      {"purchase-012", std::nullopt},
      {"purchase-+12", std::nullopt},
      {"purchase--1", std::nullopt},
      {"purchase-1a", std::nullopt},
      {"purchase-", std::nullopt},
      {"purchase-18446744073709551616", std::nullopt},
      {"main", std::nullopt},
  };
  for (const auto& [label, epoch] : cases) EXPECT_EQ(purchase::surface_epoch(label), epoch) << label;
}

TEST(PurchaseMessage, TheReaderTakesEachKindWithItsOwnMembersOnly) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {R"({"kind":"ready","x":1})", "ok"},
      {R"({"epoch":3,"kind":"sparks"})", "ok"},
      {R"({"kind":"resize","height":300.5})", "ok"},
      {R"({"kind":"sparks","epoch":3,"x":1})", "unknown field `x`, expected `epoch`"},
      {R"({"kind":"sparks","epoch":-1})", "invalid value: integer `-1`, expected u64"},
      {R"({"kind":"sparks"})", "missing field `epoch`"},
      {R"({"kind":"Ready"})",
       "unknown variant `Ready`, expected one of `ready`, `resize`, `action`, `sparks`"},
      {R"({"kind":"ready","kind":"ready"})", "duplicate field `kind`"},
      {R"({"kind":"action","id":1,"epoch":1,"action":{"kind":"cancel","promptId":"p","version":1}})",
       "unknown field `version`, expected `promptId`"},
      {R"({"kind":"action","id":1,"epoch":1,"note":2})",
       "unknown field `note`, expected one of `id`, `epoch`, `action`"},
      {R"({"kind":"sparks","epoch":3} x)", "*"},
      {"", "*"},
  };
  for (const auto& [line, expected] : cases) {
    SCOPED_TRACE(line);
    auto read = purchase::read_line(line);
    if (expected == "ok") {
      EXPECT_TRUE(read.has_value()) << read.error().text;
    } else {
      ASSERT_FALSE(read.has_value());
      if (expected != "*") {
        EXPECT_EQ(read.error().text, expected);
      }
    }
  }
}

}  // namespace
