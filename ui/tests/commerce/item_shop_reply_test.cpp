// The item shop's commands against a scripted daemon on a real socket: replies the stand-in daemon
// never gives, since it never adds members to a record read strictly.

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "orlume/core/json/write.hpp"
#include "orlume/native/commerce/item_shop.hpp"
#include "orlume/testing/run.hpp"
#include "orlume/testing/scoped_variable.hpp"
#include "orlume/testing/scripted_daemon.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::native::commerce {
namespace {

using client::testing::frame;
using client::testing::replying;

// What the page receives: "ok" and the record as written, or "err" and the page's string.
template <typename Record>
async::awaitable<std::string> outcome(async::awaitable<Result<Record, PageError>> asking) {
  auto answer = co_await std::move(asking);
  if (!answer) co_return "err " + answer.error().text();
  auto text = json::write(*answer);
  co_return "ok " + (text ? *text : "unwritable");
}

std::string answered(const std::string& reply, std::function<async::awaitable<std::string>()> ask) {
  orlume::testing::TempDir data;
  orlume::testing::ScopedVariable data_home("XDG_DATA_HOME", data.path().string());
  data.make_dir("Orlume");
  boost::asio::io_context io;
  client::testing::Peer daemon(io, data.make_dir("Orlume/desktop"));
  daemon.serve({replying(frame(reply))});
  return orlume::testing::run(io, ask());
}

async::awaitable<std::string> read_state() {
  return outcome(desktop_item_purchase("p-1", orlume::auth::items::Read{}));
}

TEST(ItemShopReplies, AStrictRecordWithAnUnknownMemberFailsTheWholeReply) {
  struct Case {
    const char* why;
    std::string snapshot;
    std::string page;
  };
  const std::vector<Case> cases{
      {"an unknown member of the state is dropped", R"({"playerId":"p-1","note":1})",
       R"(ok {"playerId":"p-1","balance":null,"saved":null,"purchase":null,"bundle":null,"problem":null})"},
      {"an unknown member of the saved request",
       R"({"playerId":"p-1","saved":{"gameId":"g","requestId":"r","x":1}})", "err unavailable"},
      {"an unknown member of the saved bundle",
       R"({"playerId":"p-1","saved":{"gameId":"g","bundle":{"key":"k","version":"1","x":1},"requestId":"r"}})",
       "err unavailable"},
      {"an unknown member of the quote",
       R"({"playerId":"p-1","purchase":{"requestId":"r","gameId":"g","gameName":"G","version":1,"state":"pending","expiresAt":"t","lines":[],"totalSparks":0,"x":1}})",
       "err unavailable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(answered(R"({"state":"item_purchase","version":16,"snapshot":)" + c.snapshot + "}", read_state),
              c.page);
  }
}

TEST(ItemShopReplies, ThePriceAndOwnedItemsShareTheItemShopsProblems) {
  const auto price = [] { return outcome(desktop_bundle_price("p-1", "g", "k")); };
  EXPECT_EQ(answered(R"({"state":"item_purchase_rejected","version":16,"problem":"price_changed"})", price),
            "err price_changed");
  EXPECT_EQ(
      answered(R"({"state":"owned_items","version":16,"owned":{"playerId":"p-1","gameId":"g","itemIds":[]}})",
               price),
      "err unavailable");
  EXPECT_EQ(answered(R"({"state":"purchases_rejected","version":16,"problem":"rate_limited"})",
                     [] { return outcome(desktop_purchases("p-1", orlume::auth::purchases::PageAsked{})); }),
            "err unavailable");
}

}  // namespace
}  // namespace orlume::native::commerce
