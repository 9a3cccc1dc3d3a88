// The money commands' hand-off to the payment view on the application's real wiring (headless) against
// the stand-in daemon on the shipped demo data, which holds each reply until the test lets it go: a
// payment view that cannot open, because the payment sessions were invalidated while the daemon was
// asked, answers the wallet with the problem "unavailable", and "main", which asked, stays.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "headless_application.hpp"
#include "orlume/native/commerce/checkout.hpp"
#include "orlume/testing/files.hpp"
#include "orlume/testing/headless_calls.hpp"
#include "orlume/testing/programs.hpp"
#include "orlume/testing/scoped_variable.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::native::commerce {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class PaymentHandOff : public ::testing::Test {
 protected:
  void SetUp() override {
    daemon_.emplace(orlume::testing::stand_in_daemon(
        {"--data-dir", control_.string(), "--request-log", log_.string(), "--scenario", "hold-replies"}));
    ASSERT_TRUE(orlume::testing::daemon_listens_within(control_, 5s));
  }

  // Lets the daemon's next held reply go once `count` requests have reached it.
  void release_after(std::size_t count) {
    ASSERT_TRUE(application_.backend->run_until(
        [&] { return orlume::testing::read_lines(log_).size() == count; }, 10s));
    daemon_->send("x");
  }

  orlume::testing::TempDir root_;
  orlume::testing::ScopedVariable data_home_{"XDG_DATA_HOME", (root_.path() / "data").string()};
  fs::path control_ = root_.path() / "data" / "Orlume" / "desktop";
  fs::path log_ = root_.path() / "requests.log";
  std::optional<orlume::testing::Process> daemon_;
  test::HeadlessApplication application_;
};

TEST_F(PaymentHandOff, APaymentViewThatCannotOpenAnswersTheWalletAsUnavailable) {
  const std::uint64_t call = application_.backend->invoke(
      "main", "desktop_sparks",
      R"({"playerId":"player-demo","action":{"kind":"buy","packId":"pack-handful"}})");
  // The daemon has the purchase: the connection is lost meanwhile, which ends every payment session,
  // the ones not yet opened too.
  ASSERT_TRUE(
      application_.backend->run_until([&] { return orlume::testing::read_lines(log_).size() == 1; }, 10s));
  application_.state.runtime->block_on(application_.state.checkout->invalidate(*application_.app));
  release_after(1);  // the order with its checkout page
  release_after(2);  // the account read again: still the same player at the same revision

  std::optional<orlume::testing::Answer> answer;
  ASSERT_TRUE(application_.backend->run_until(
      [&] { return (answer = orlume::testing::answer_to(*application_.journal, call)).has_value(); }, 10s));
  EXPECT_TRUE(answer->ok) << answer->json;
  EXPECT_NE(answer->json.find(R"("problem":"unavailable")"), std::string::npos) << answer->json;
  EXPECT_NE(answer->json.find(R"("checkout":{)"), std::string::npos) << "the order the daemon opened";
  EXPECT_FALSE(application_.state.runtime->block_on(application_.state.checkout->view()).has_value())
      << "no payment session";
  const auto webviews = application_.app->webview_labels();
  EXPECT_EQ(std::ranges::count(webviews, "main"), 1) << "the page that asked is still there";
  EXPECT_EQ(std::ranges::count(webviews, checkout::VIEW_LABEL), 0);
}

}  // namespace
}  // namespace orlume::native::commerce
