// The payment session against the account the daemon pushes, through the real connection and the
// stand-in daemon: a session of an older revision is gone before the page hears of the new one.

#include <gtest/gtest.h>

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

TEST(PaymentSessionAccount, ASessionOfAnOlderRevisionEndsBeforeThePageHearsTheNewOne) {
  AnalyticsApplication application;
  checkout::Checkout& session = *application.headless.state.checkout;
  boost::asio::io_context io;
  ASSERT_TRUE(
      orlume::testing::run(io, session.open(application.app(), "https://checkout.stripe.com/c/pay/cs_test_a1",
                                            "user_1", 4, checkout::SparksOrder{"o1"}, session.generation())));
  auto connected = application.connect({.accounts = {signed_in(4), signed_in(5)},
                                        .libraries = {orlume::testing::library_snapshot({}, 1, "user_1")}});
  ASSERT_TRUE(connected.ok) << connected.json;

  const auto new_revision = [](const headless::entry::Channel& status) {
    return status.json.find(R"("state":"account")") != std::string::npos &&
           status.json.find(R"("revision":5)") != std::string::npos;
  };
  const auto session_ended = [](const headless::entry::Event& event) {
    return event.name == checkout::EVENT.name && event.json == "null";
  };
  ASSERT_TRUE(application.eventually([&] {
    return first_index<headless::entry::Channel>(application.headless.journal->entries(), new_revision)
        .has_value();
  }));
  const auto entries = application.headless.journal->entries();
  const auto heard = first_index<headless::entry::Channel>(entries, new_revision);
  const auto ended = first_index<headless::entry::Event>(entries, session_ended);
  ASSERT_TRUE(ended.has_value()) << "the session of revision 4 was never ended";
  EXPECT_LT(*ended, *heard) << "the page heard of revision 5 while the session of revision 4 lived";
  EXPECT_FALSE(orlume::testing::run(io, session.view()).has_value());
}

}  // namespace
}  // namespace orlume::native::test
