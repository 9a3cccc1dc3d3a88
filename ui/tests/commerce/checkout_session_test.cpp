// The payment session on the application's real wiring, headless: what each operation announces to
// the main page, which session it ends, and how the generation settles a purchase in flight.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/native/commerce/checkout.hpp"
#include "orlume/testing/headless_application.hpp"
#include "orlume/testing/run.hpp"

namespace {

namespace checkout = orlume::native::checkout;
using orlume::platform::headless::entry::Event;

// Runs the payment session's coroutines to completion on a private io_context, then compares the
// events the application journalled with the payloads expected. A caller reads the generation
// first and hands it to open, which refuses once an invalidation has moved the generation on. An
// opened session is announced as its view and its end as "null". Ids count up from 1 in a fresh
// application, so the expected payloads depend on how many sessions the test has opened.
const std::string PAGE = "https://checkout.stripe.com/c/pay/cs_test_a1";

// GoogleTest builds a new fixture for each test, so the journal starts empty and the first session
// gets id 1.
class PaymentSession : public ::testing::Test {
 protected:
  checkout::Checkout& session() { return *app_.state.checkout; }
  const orlume::platform::App& app() { return *app_.app; }

  template <typename T>
  T run(boost::asio::awaitable<T> task) {
    return orlume::testing::run(io_, std::move(task));
  }

  // The account revision is fixed at 4 here, and view() below expects the same 4; change the two
  // together. The result is false when nothing was opened.
  bool open(const std::string& player, const std::string& order, std::uint64_t generation,
            const std::string& url = PAGE) {
    return run(session().open(app(), url, player, 4, checkout::SparksOrder{order}, generation));
  }

  // The "desktop-checkout" payloads sent so far, each to "main".
  std::vector<std::string> announced() {
    std::vector<std::string> payloads;
    for (const Event& event : app_.journal->all<Event>()) {
      if (event.name != checkout::EVENT.name) continue;
      // An EXPECT, because an ASSERT returns without a value and does not compile in a function
      // that returns one.
      EXPECT_EQ(event.webview, "main");
      payloads.push_back(event.json);
    }
    return payloads;
  }

  // Payloads are compared as text, so the order of the members matters as much as their values.
  static std::string view(std::uint64_t id, const std::string& player, const std::string& order) {
    return R"({"id":)" + std::to_string(id) + R"(,"playerId":")" + player +
           R"(","accountRevision":4,"orderId":")" + order + R"(","browserRequired":false})";
  }

  boost::asio::io_context io_;
  orlume::native::test::HeadlessApplication app_;
};

TEST_F(PaymentSession, AnAddressOnAnotherHostOpensNothing) {
  EXPECT_FALSE(open("p1", "o1", session().generation(), "https://pay.example.com/c/pay/cs_test_a1"));
  EXPECT_TRUE(announced().empty());
  EXPECT_FALSE(run(session().view()).has_value());
}

TEST_F(PaymentSession, ASecondOpenReplacesTheSessionWithTheNextId) {
  ASSERT_TRUE(open("p1", "o1", session().generation()));
  ASSERT_TRUE(open("p1", "o2", session().generation()));
  // The first session ends before the second is announced, hence the "null" between the two views.
  EXPECT_EQ(announced(), (std::vector<std::string>{view(1, "p1", "o1"), "null", view(2, "p1", "o2")}));
  const auto current = run(session().view());
  ASSERT_TRUE(current.has_value());
  EXPECT_EQ(current->id, 2u);
  EXPECT_EQ(current->order_id, "o2");
}

TEST_F(PaymentSession, AnInvalidationAfterTheGenerationWasReadRefusesTheOpen) {
  // Stands for the value a purchase reads before it asks the daemon; the invalidation below makes
  // it stale, so the second open fails and announces nothing.
  const std::uint64_t read_before_asking = session().generation();
  ASSERT_TRUE(open("p1", "o1", read_before_asking));
  run(session().invalidate(app()));
  EXPECT_FALSE(open("p1", "o2", read_before_asking));
  EXPECT_EQ(announced(), (std::vector<std::string>{view(1, "p1", "o1"), "null"}));
}

TEST_F(PaymentSession, OnlyTheSessionNamedEnds) {
  ASSERT_TRUE(open("p1", "o1", session().generation()));
  // The open session has id 1, so ending id 7 changes nothing. The two finishes after it each get
  // one half of the player and order pair wrong.
  run(session().end(app(), 7, std::string("cancelled")));
  run(session().finish(app(), "p2", "o1", "completed"));
  run(session().finish(app(), "p1", "o9", "completed"));
  EXPECT_EQ(announced().size(), 1u) << "nothing ended yet";
  run(session().finish(app(), "p1", "o1", "completed"));
  // Repeating the finish, then closing with no id and no session open, must not announce a second
  // "null".
  run(session().finish(app(), "p1", "o1", "completed"));
  run(session().close(app(), std::nullopt));
  EXPECT_EQ(announced(), (std::vector<std::string>{view(1, "p1", "o1"), "null"}));
}

TEST(PaymentSessionAccount, OnlyTheAccountTheSessionBeganWithKeepsIt) {
  const auto signed_in = [](std::uint64_t revision, const std::string& player) {
    return orlume::auth::Account{
        .revision = revision,
        .status = orlume::auth::Status::signed_in,
        .player = orlume::auth::Player{.user_id = player, .name = "P", .handle = "p"}};
  };
  struct Case {
    const char* why;
    orlume::auth::Account account;
    bool kept;
  };
  // The session begins at revision 4 with p1: revision 3 keeps it, being older news, while 5 ends
  // it even for the same player.
  const Case cases[] = {
      {"the same player at the revision the session began with", signed_in(4, "p1"), true},
      {"a state from before the session began", signed_in(3, "p1"), true},
      {"a new revision of the same player", signed_in(5, "p1"), false},
      {"another player", signed_in(4, "p2"), false},
      {"signed out", orlume::auth::Account{.revision = 5}, false},
  };
  for (const Case& c : cases) {
    // A fresh application for each case, so the event counts below start from zero: one for the
    // open, a second when the session is removed.
    boost::asio::io_context io;
    orlume::native::test::HeadlessApplication application;
    checkout::Checkout& checkout = *application.state.checkout;
    ASSERT_TRUE(orlume::testing::run(io, checkout.open(*application.app, PAGE, "p1", 4,
                                                       checkout::SparksOrder{"o1"}, checkout.generation())));
    const std::uint64_t before = checkout.generation();
    orlume::testing::run(io, checkout.account_changed(*application.app, c.account));
    EXPECT_EQ(orlume::testing::run(io, checkout.view()).has_value(), c.kept) << c.why;
    // The generation moves even when the session is kept, so an open that still holds the earlier
    // value would be refused.
    EXPECT_GT(checkout.generation(), before) << c.why << ": a purchase in flight is settled anew";
    EXPECT_EQ(application.journal->all<Event>().size(), c.kept ? 1u : 2u)
        << c.why << ": null announced on removal";
  }
}

TEST_F(PaymentSession, SigningOutClosesTheSessionWithoutAnOutcome) {
  ASSERT_TRUE(open("p1", "o1", session().generation()));
  const std::uint64_t before = session().generation();
  // Goes through the page's command instead of account_changed, so it also covers the wiring from
  // sign-out to the session.
  app_.call("desktop_sign_out");
  EXPECT_EQ(announced(), (std::vector<std::string>{view(1, "p1", "o1"), "null"}));
  EXPECT_GT(session().generation(), before);
}

}  // namespace
