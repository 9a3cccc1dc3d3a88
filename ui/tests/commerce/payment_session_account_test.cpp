// The payment session against the account the daemon pushes, through the real connection and the
// stand-in daemon: a session of an older revision is gone before the page hears of the new one.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "analytics_application.hpp"
#include "orlume/native/commerce/checkout.hpp"
#include "orlume/testing/library_states.hpp"
#include "orlume/testing/run.hpp"

namespace orlume::native::test {
namespace {

namespace headless = platform::headless;

std::string signed_in(int revision) {
  return R"({"revision":)" + std::to_string(revision) +
         R"(,"status":"signed_in","player":{"userId":"user_1","name":"Player","handle":"player"},"problem":null})";
}

// Where in the journal an entry first holds, if anywhere.
template <typename E, typename Holds>
std::optional<std::size_t> first_index(const std::vector<headless::Entry>& entries, Holds holds) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto* entry = std::get_if<E>(&entries[i]);
    if (entry != nullptr && holds(*entry)) return i;
  }
  return std::nullopt;
}

// A command holds the session when the daemon pushes the new revision: the account must wait for
// the session, not the page for a check that runs beside it, so nothing of revision 5 reaches the
// page until the session is let go, and then only after the session of revision 4 has ended.
TEST(PaymentSessionAccount, ASessionOfAnOlderRevisionEndsBeforeThePageHearsTheNewOne) {
  AnalyticsApplication application;
  checkout::Checkout& session = *application.headless.state.checkout;
  boost::asio::io_context io;
  ASSERT_TRUE(
      orlume::testing::run(io, session.open(application.app(), "https://checkout.stripe.com/c/pay/cs_test_a1",
                                            "user_1", 4, checkout::SparksOrder{"o1"}, session.generation())));
  // Revision 5 comes half a second after the connection began with revision 4, by when the test
  // holds the session.
  auto connected = application.connect({.accounts = {signed_in(4), signed_in(5)},
                                        .libraries = {orlume::testing::library_snapshot({}, 1, "user_1")},
                                        .interval_ms = 500});
  ASSERT_TRUE(connected.ok) << connected.json;

  // Where the page first heard a status of that state with that account revision.
  const auto heard = [&](std::string_view state, int revision) {
    const std::string tag = R"("state":")" + std::string(state) + '"';
    const std::string number = R"("revision":)" + std::to_string(revision);
    return first_index<headless::entry::Channel>(
        application.headless.journal->entries(), [&](const headless::entry::Channel& status) {
          return status.json.find(tag) != std::string::npos && status.json.find(number) != std::string::npos;
        });
  };
  ASSERT_TRUE(application.eventually([&] { return heard("connected", 4).has_value(); }));
  auto held = session.session_lock().try_lock();
  ASSERT_TRUE(held.owns_permit());
  ASSERT_FALSE(heard("account", 5).has_value()) << "revision 5 came before the test held the session";

  // Someone waits for the session; the page must not hear of revision 5 meanwhile, however long the
  // forwarding's other steps take (half a second is many times what they take).
  ASSERT_TRUE(
      application.eventually([&] { return heard("account", 5) || session.session_lock().waiting() > 0; }));
  EXPECT_FALSE(application.world.eventually([&] { return heard("account", 5).has_value(); },
                                            std::chrono::milliseconds(500)))
      << "the page heard of revision 5 while the session of revision 4 was held";

  held.release();
  ASSERT_TRUE(application.eventually([&] { return heard("account", 5).has_value(); }));
  const auto session_ended = [](const headless::entry::Event& event) {
    return event.name == checkout::EVENT.name && event.json == "null";
  };
  const auto ended =
      first_index<headless::entry::Event>(application.headless.journal->entries(), session_ended);
  ASSERT_TRUE(ended.has_value()) << "the session of revision 4 was never ended";
  EXPECT_LT(*ended, *heard("account", 5))
      << "the page heard of revision 5 while the session of revision 4 lived";
  EXPECT_FALSE(orlume::testing::run(io, session.view()).has_value());
}

}  // namespace
}  // namespace orlume::native::test
