// The payment view's analytics: the application with analytics set up as start-up does it, the
// stand-in daemon on the shipped demo data, and a loopback batch endpoint that receives what the
// sender posts. Opening the view counts "checkout_opened", closing it "checkout_closed" with its
// outcome.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics_application.hpp"

namespace orlume::native::test {
namespace {

// "checkout_closed item=sparks outcome=cancelled": an event's name and its checkout properties.
std::string checkout_summary(const json::Value& event) {
  std::string text = event.find("event")->as_string();
  const json::Value* properties = event.find("properties");
  for (const char* key : {"item", "game_id", "outcome"}) {
    const json::Value* value = properties == nullptr ? nullptr : properties->find(key);
    if (value != nullptr && value->is_string()) text += std::string(" ") + key + "=" + value->as_string();
  }
  return text;
}

TEST(CheckoutAnalytics, OpeningThePaymentViewAndClosingItAreCountedWithTheOutcome) {
  AnalyticsApplication application;
  ASSERT_TRUE(application.world.start({.quiet = true}));
  application.set_up();
  application.sign_in_adult("player-demo");

  const auto bought = application.headless.call(
      "desktop_sparks", R"({"playerId":"player-demo","action":{"kind":"buy","packId":"pack-handful"}})");
  ASSERT_TRUE(bought.ok) << bought.json;
  const auto closed = application.headless.call("desktop_checkout_close", R"({"id":1})");
  ASSERT_TRUE(closed.ok) << closed.json;

  ASSERT_TRUE(application.eventually([&] { return application.received("checkout_closed").has_value(); }));
  std::vector<std::string> counted;
  for (const auto& event : application.received_events()) {
    if (event.find("event")->as_string() != "app_opened") counted.push_back(checkout_summary(event));
  }
  EXPECT_EQ(counted, (std::vector<std::string>{"checkout_opened item=sparks",
                                               "checkout_closed item=sparks outcome=cancelled"}));
}

}  // namespace
}  // namespace orlume::native::test
