// The payment web view on the application's real wiring, headless: where it sits over the main page
// and how it follows the window, what each navigation of the hosted page does, the refusals, and the
// four commands the main page drives it with.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/native/commerce/checkout.hpp"
#include "orlume/testing/headless_application.hpp"
#include "orlume/testing/run.hpp"

namespace {

namespace checkout = orlume::native::checkout;
namespace platform = orlume::platform;
using platform::headless::entry::Event;
using platform::headless::entry::Opened;

const std::string PAGE = "https://checkout.stripe.com/c/pay/cs_test_a1";
const std::string VIEW = std::string(checkout::VIEW_LABEL);

TEST(PaymentViewFrame, IsACentredColumnBelowThePanelHeader) {
  struct Case {
    const char* why;
    platform::ContentSize content;
    platform::Rect frame;
  };
  const Case cases[] = {
      {"a wide window: the column is 720 points", {1200, 800, 1}, {241, 88, 718, 679}},
      {"a narrow window: 64 points less than the window", {700, 500, 1}, {33, 88, 634, 379}},
      {"pixels at scale 2 count as half as many points", {2400, 1600, 2}, {241, 88, 718, 679}},
      {"a window too small for a frame still gets one point", {60, 100, 1}, {33, 88, 1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(checkout::bounds_of(c.content), c.frame) << c.why;
}

TEST(PaymentViewNavigation, EndsAtReturnAddressesAndLoadsOnlyPublicHttpsSites) {
  const checkout::ReturnTarget sparks = checkout::SparksOrder{"spo_1"};
  const checkout::ReturnTarget game = checkout::GamePurchase{"lantern", "gpu_1"};
  using Decision = checkout::NavigationDecision;
  struct Case {
    const char* why;
    const checkout::ReturnTarget* target;
    std::string url;
    Decision decision;
  };
  const Case cases[] = {
      {"the sparks success page ends the payment as completed",
       &sparks,
       "https://api.orlume.games/store/sparks/success",
       {false, "completed"}},
      {"the sparks cancel page ends it as cancelled",
       &sparks,
       "https://api.orlume.games/store/sparks/cancel",
       {false, "cancelled"}},
      {"the game page naming the purchase ends it as completed",
       &game,
       "https://orlume.games/games/lantern?purchase=gpu_1",
       {false, "completed"}},
      {"the game page without a query ends it as cancelled",
       &game,
       "https://orlume.games/games/lantern",
       {false, "cancelled"}},
      {"the game page naming another purchase is an ordinary page",
       &game,
       "https://orlume.games/games/lantern?purchase=gpu_2",
       {true}},
      {"a sparks return is no return for a game",
       &game,
       "https://api.orlume.games/store/sparks/success",
       {true}},
      {"the checkout page itself", &sparks, PAGE, {true}},
      {"the blank page", &sparks, "about:blank", {true}},
      {"plain http", &sparks, "http://checkout.stripe.com/c/pay/cs_test_a1", {false}},
      {"a local host", &sparks, "https://localhost/pay", {false}},
      {"a host ending .local", &sparks, "https://printer.local/pay", {false}},
      {"user information", &sparks, "https://user:secret@example.com/", {false}},
      {"another port", &sparks, "https://example.com:8443/", {false}},
      {"a custom scheme", &sparks, "orlume://store", {false}},
      {"no address at all", &sparks, "not a url", {false}},
  };
  for (const Case& c : cases) EXPECT_EQ(checkout::decide_navigation(*c.target, c.url), c.decision) << c.why;
}

class PaymentView : public ::testing::Test {
 protected:
  PaymentView() { resize({1200, 800, 1}); }

  checkout::Checkout& session() { return *app_.state.checkout; }
  const platform::App& app() { return *app_.app; }

  bool open(const checkout::ReturnTarget& target = checkout::SparksOrder{"spo_1"}) {
    return orlume::testing::run(io_, session().open(app(), PAGE, "p1", 4, target, session().generation()));
  }

  platform::headless::entry::Answer command(const std::string& name, std::uint64_t id) {
    return app_.call(name, R"({"id":)" + std::to_string(id) + "}");
  }

  void resize(platform::ContentSize size) {
    app_.backend->resize_content("main", size);
    app_.backend->pump();
  }

  // What happened to the payment web view, in order.
  std::vector<std::string> view_changes() {
    std::vector<std::string> changes;
    for (const auto& change : app_.journal->all<platform::headless::entry::Window>())
      if (change.label == VIEW) changes.push_back(change.change);
    return changes;
  }

  std::vector<std::string> announced() {
    std::vector<std::string> payloads;
    for (const Event& event : app_.journal->all<Event>())
      if (event.name == checkout::EVENT.name) payloads.push_back(event.webview + " " + event.json);
    return payloads;
  }

  // Navigations run on the main thread; what they start runs on the workers.
  void navigate(const std::string& url) {
    app_.backend->page_navigates(VIEW, url);
    app_.backend->pump();
  }

  // Runs the main thread until the last announcement is `payload`.
  bool announced_last(const std::string& payload) {
    return app_.backend->run_until(
        [&] {
          const auto all = announced();
          return !all.empty() && all.back() == payload;
        },
        std::chrono::seconds(10));
  }

  bool view_exists() { return app_.backend->webview_record(VIEW).has_value(); }

  boost::asio::io_context io_;
  orlume::native::test::HeadlessApplication app_;
};

TEST_F(PaymentView, MountsOnceAtTheFrameAndFollowsResizesAndScale) {
  ASSERT_TRUE(open());
  EXPECT_EQ(command("desktop_checkout_mount", 1).json, "null");
  EXPECT_EQ(command("desktop_checkout_mount", 1).json, "null") << "a second mount changes nothing";
  resize({700, 500, 1});
  resize({2800, 1000, 2});
  EXPECT_EQ(view_changes(), (std::vector<std::string>{"placed 241,88 718x679", "placed 33,88 634x379",
                                                      "placed 341,88 718x379"}));
  const auto record = app_.backend->webview_record(VIEW);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->spec.isolation, platform::Isolation::per_view)
      << "its website data lives and dies with it";
  EXPECT_EQ(record->spec.url, PAGE);
  EXPECT_EQ(record->spec.window_label, "main");
}

TEST_F(PaymentView, MountRefusesSessionsThatAreNotCurrent) {
  EXPECT_EQ(command("desktop_checkout_mount", 1).json, R"("Payment closed")") << "no session";
  ASSERT_TRUE(open());
  ASSERT_TRUE(open());
  EXPECT_EQ(command("desktop_checkout_mount", 1).json, R"("Payment closed")") << "a replaced session";
  EXPECT_FALSE(view_exists());
  const auto missing = app_.call("desktop_checkout_mount", "{}");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.json.find("id"), std::string::npos) << missing.json;
}

TEST_F(PaymentView, TheStateCommandAnswersTheCurrentView) {
  EXPECT_EQ(app_.call("desktop_checkout_state").json, "null");
  ASSERT_TRUE(open());
  EXPECT_EQ(app_.call("desktop_checkout_state").json,
            R"({"id":1,"playerId":"p1","accountRevision":4,"orderId":"spo_1","browserRequired":false})");
}

TEST_F(PaymentView, AReturnAddressEndsTheSessionWithoutLoadingIt) {
  ASSERT_TRUE(open());
  ASSERT_EQ(command("desktop_checkout_mount", 1).json, "null");
  navigate("https://example.com/3ds");
  navigate("http://example.com/3ds");
  EXPECT_TRUE(view_exists()) << "an ordinary page loads and a refused one leaves the session as it was";
  navigate("https://api.orlume.games/store/sparks/success");
  ASSERT_TRUE(announced_last("main null"));
  EXPECT_FALSE(view_exists());
  EXPECT_EQ(view_changes(),
            (std::vector<std::string>{"placed 241,88 718x679", "refused http://example.com/3ds",
                                      "refused https://api.orlume.games/store/sparks/success", "closed"}));
  EXPECT_EQ(app_.call("desktop_checkout_state").json, "null");
}

TEST_F(PaymentView, AfterCloseALateNavigationIsRefusedAndEndsNothing) {
  ASSERT_TRUE(open(checkout::GamePurchase{"lantern", "gpu_1"}));
  ASSERT_EQ(command("desktop_checkout_mount", 1).json, "null");
  // The web view is gone, so its late navigation arrives through the hook it held.
  const auto record = app_.backend->webview_record(VIEW);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(command("desktop_checkout_close", 1).json, "null");
  EXPECT_EQ(command("desktop_checkout_close", 1).json, "null") << "closing twice is no failure";
  ASSERT_TRUE(open());
  EXPECT_FALSE(record->spec.navigation_allowed("https://orlume.games/games/lantern?purchase=gpu_1"));
  EXPECT_EQ(app_.call("desktop_checkout_state").json,
            R"({"id":2,"playerId":"p1","accountRevision":4,"orderId":"spo_1","browserRequired":false})");
}

TEST_F(PaymentView, ANewWindowHidesTheViewAndAsksForTheBrowser) {
  ASSERT_TRUE(open());
  ASSERT_EQ(command("desktop_checkout_mount", 1).json, "null");
  app_.backend->page_opens_window(VIEW);
  app_.backend->page_downloads(VIEW, "https://example.com/receipt.pdf");
  const std::string required =
      R"(main {"id":1,"playerId":"p1","accountRevision":4,"orderId":"spo_1","browserRequired":true})";
  ASSERT_TRUE(announced_last(required));
  EXPECT_EQ(command("desktop_checkout_mount", 1).json, "null") << "the hidden view stays hidden";
  EXPECT_EQ(view_changes(),
            (std::vector<std::string>{"placed 241,88 718x679", "refused new window",
                                      "refused download https://example.com/receipt.pdf", "hidden"}));
  EXPECT_EQ(app().window_labels(), std::vector<std::string>{"main"}) << "no window opened";
}

TEST_F(PaymentView, TheBrowserTakesOverThePaymentOnlyWhenItOpens) {
  ASSERT_TRUE(open());
  ASSERT_EQ(command("desktop_checkout_mount", 1).json, "null");
  EXPECT_EQ(command("desktop_checkout_browser", 2).json, R"("Payment closed")");
  app_.backend->set_opener_fails(true);
  EXPECT_EQ(command("desktop_checkout_browser", 1).json, R"("Could not open your browser")");
  EXPECT_TRUE(view_exists()) << "the session and its view stay for another try";
  app_.backend->set_opener_fails(false);
  EXPECT_EQ(command("desktop_checkout_browser", 1).json, "null");
  EXPECT_FALSE(view_exists());
  EXPECT_EQ(app_.journal->all<Opened>(), (std::vector<Opened>{{PAGE}}));
  EXPECT_EQ(announced().back(), "main null");
}

TEST_F(PaymentView, AnOpenWhoseEventCannotBeSentLeavesNoSession) {
  ASSERT_TRUE(app().close_webview("main").has_value());
  EXPECT_FALSE(open());
  EXPECT_FALSE(orlume::testing::run(io_, session().view()).has_value());
}

}  // namespace
