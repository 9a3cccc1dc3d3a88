// The money commands' hand-off to the payment view on the application's real wiring (headless) against
// the stand-in daemon on the shipped demo data, which holds each reply until the test lets it go: a
// payment view that cannot open, because the payment sessions were invalidated while the daemon was
// asked, answers the wallet with the problem "unavailable", and "main", which asked, stays.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "orlume/native/commerce/checkout.hpp"
#include "orlume/testing/application_world.hpp"
#include "orlume/testing/headless_calls.hpp"

namespace orlume::native::commerce {
namespace {

using namespace std::chrono_literals;

class PaymentHandOff : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(application_.ready()); }

  // Lets the daemon's next held reply go once `count` requests have reached it.
  void release_after(std::size_t count) {
    ASSERT_TRUE(
        application_.backend->run_until([&] { return application_.requests().size() == count; }, 10s));
    application_.daemon()->send("x");
  }

  test::ApplicationWorld application_{{.scenario = "hold-replies"}};
};

TEST_F(PaymentHandOff, APaymentViewThatCannotOpenAnswersTheWalletAsUnavailable) {
  const std::uint64_t call = application_.backend->invoke(
      "main", "desktop_sparks",
      R"({"playerId":"player-demo","action":{"kind":"buy","packId":"pack-handful"}})");
  // The daemon has the purchase: the connection is lost meanwhile, which ends every payment session,
  // the ones not yet opened too.
  ASSERT_TRUE(application_.backend->run_until([&] { return application_.requests().size() == 1; }, 10s));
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
