// The item shop and purchase history commands through the real orlume-probe and the stand-in
// daemon: what each command sends (the daemon's request log) and what the page receives, across a
// bundle bought with sparks from review to finish.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "probe_world.hpp"

namespace {

using orlume::testing::logged_request;
using orlume::testing::commerce::play;
using orlume::testing::commerce::World;

// Follows item purchases through the probe, checking for each step of a table the request the
// daemon logged and the text the page gets. The daemon holds the wallet, the open request and the
// owned items between steps, so a review must come before its accept, and the read that pays must
// come before the ownership and price checks that rely on it. Small helpers build the expected
// requests around this player member, while steps for another player write theirs out in full. The
// listing and purchase history tests use worlds of their own, and the history steps also depend on
// their order.
const std::string ME = R"("player_id":"player-demo")";

// `action` is raw JSON and is matched as text, so its members have to be in the order the daemon
// receives them.
std::string item_purchase(const std::string& action) {
  return logged_request(R"({"item_purchase":{)" + ME + R"(,"action":)" + action + "}}");
}
std::string bundle_price(const std::string& key) {
  return logged_request(R"({"bundle_price":{)" + ME + R"(,"game_id":"game_001","key":")" + key + R"("}})");
}
std::string owned_items(const std::string& game) {
  return logged_request(R"({"owned_items":{)" + ME + R"(,"game_id":")" + game + R"("}})");
}
// A page action has its cursor written out even when the page gave none: {"kind":"page"} is sent
// as {"kind":"page","cursor":null}, as the step for player p9 expects.
std::string purchases(const std::string& action) {
  return logged_request(R"({"purchases":{)" + ME + R"(,"action":)" + action + "}}");
}

// The two lines come to 180 + 60 = 240 sparks, the itemsSparks of the quote below; the bundle
// itself costs 200.
const std::string NIGHT_SHIFT_LINES =
    R"([{"offerId":"offer-lc-night-palette","itemId":"lc-night-palette","name":"Night Palette","quantity":1,"unitSparks":180,"lineSparks":180},)"
    R"({"offerId":"offer-lc-hint-pack","itemId":"lc-hint-pack","name":"Hint Pack","quantity":1,"unitSparks":60,"lineSparks":60}])";
// What is kept of the review: the price the player agreed to and the request id. item-request-1 is
// the first request of a world, so an earlier successful review in the same test would change it.
const std::string NIGHT_SHIFT_SAVED =
    R"({"gameId":"game_001","expectedSparks":200,"bundle":{"key":"lc-night-shift","version":"1"},"requestId":"item-request-1"})";
// The saving is rounded down: 240 - 200 = 40, and 40 / 240 is 16.6 percent, given as 16.
const std::string NIGHT_SHIFT_QUOTED =
    R"({"key":"lc-night-shift","version":"1","name":"Night Shift","itemsSparks":240,"savePercent":16,"ownedItemIds":[]})";

// The item-shop state with the Night Shift quote in `state`.
std::string quoted(const std::string& balance, const std::string& state, const std::string& after = "") {
  // `after` goes in behind totalSparks and brings its own leading comma; it is empty until there
  // is a receipt. The purchase's version is the number 1 and the bundle's is the text "1", and
  // they are not interchangeable: the accept step with a text version is refused.
  return R"(ok {"playerId":"player-demo","balance":)" + balance + R"(,"saved":)" + NIGHT_SHIFT_SAVED +
         R"(,"purchase":{"requestId":"item-request-1","gameId":"game_001","gameName":"Lantern Circuit","version":1,"state":")" +
         state + R"(","expiresAt":"2026-12-31T23:59:59Z","lines":)" + NIGHT_SHIFT_LINES +
         R"(,"totalSparks":200)" + after + R"(},"bundle":)" + NIGHT_SHIFT_QUOTED + R"(,"problem":null})" +
         "\n";
}

TEST(ItemShopCommands, ABundleBoughtWithSparksIsPaidOwnedAndPricedAgain) {
  World world;
  ASSERT_TRUE(world.ready());
  // The wallet before and after: 250 - 200 = 50, with the revision moving from 1 to 2 at the one
  // payment.
  const std::string start = R"({"amount":250,"revision":1})";
  const std::string paid = R"({"amount":50,"revision":2})";
  // Serves both as the page's argument and as the request expected in the daemon's log, which
  // shows that a review is forwarded with all its members unchanged.
  const std::string review =
      R"({"kind":"review_bundle","gameId":"game_001","key":"lc-night-shift","version":"1","expectedSparks":200})";
  // Reviewing and accepting leave the balance at 250; the read after the accept is what takes the
  // 200 sparks and adds the receipt. The ownership and price steps have to follow it: the last
  // bundle is quoted at 268 of 320 sparks with two items already owned, a saving of 16.25 percent
  // given as 16. A wrong expected price is answered as ok with problem "price_changed" and saves
  // no request, so the later review still gets item-request-1. Once finish has cleared that
  // request, declining it is an invalid_request.
  play(
      world,
      {
          {"the owned items of a game",
           "desktop_owned_items",
           R"({"playerId":"player-demo","gameId":"game_001"})",
           {owned_items("game_001")},
           R"(ok {"playerId":"player-demo","gameId":"game_001","itemIds":["lc-amber-lens"]})"
           "\n"},
          {"another player's items are refused by the daemon",
           "desktop_owned_items",
           R"({"playerId":"p9","gameId":"game_001"})",
           {logged_request(R"({"owned_items":{"player_id":"p9","game_id":"game_001"}})")},
           "err \"sign_in_required\"\n"},
          {"a bundle's personal price leaves out the lens the player owns",
           "desktop_bundle_price",
           R"({"playerId":"player-demo","gameId":"game_001","key":"lc-keeper-kit"})",
           {bundle_price("lc-keeper-kit")},
           R"(ok {"playerId":"player-demo","gameId":"game_001","key":"lc-keeper-kit","version":"3","priceSparks":462,"itemsSparks":570,"savePercent":18,"ownedItemIds":["lc-amber-lens"],"purchasable":true})"
           "\n"},
          {"a bundle the shop does not have",
           "desktop_bundle_price",
           R"({"playerId":"player-demo","gameId":"game_001","key":"nope"})",
           {bundle_price("nope")},
           "err \"item_changed\"\n"},
          {"a review at a price the player was not shown",
           "desktop_item_purchase",
           R"({"playerId":"player-demo","action":{"kind":"review","gameId":"game_001","offerId":"offer-lc-hint-pack","expectedSparks":1}})",
           {item_purchase(
               R"({"kind":"review","gameId":"game_001","offerId":"offer-lc-hint-pack","expectedSparks":1})")},
           R"(ok {"playerId":"player-demo","balance":)" + start +
               R"(,"saved":null,"purchase":null,"bundle":null,"problem":"price_changed"})" + "\n"},
          {"an accept whose version is text never reaches the daemon",
           "desktop_item_purchase",
           R"({"playerId":"player-demo","action":{"kind":"accept","requestId":"r","version":"1"}})",
           {},
           "err \"invalid args `action` for command `desktop_item_purchase`: invalid type: string \\\"1\\\", "
           "expected u64\"\n"},
          {"reviewing the bundle quotes it awaiting approval",
           "desktop_item_purchase",
           R"({"playerId":"player-demo","action":)" + review + "}",
           {item_purchase(review)},
           quoted(start, "awaiting_approval")},
          {"accepting makes it pending",
           "desktop_item_purchase",
           R"({"playerId":"player-demo","action":{"kind":"accept","requestId":"item-request-1","version":1}})",
           {item_purchase(R"({"kind":"accept","requestId":"item-request-1","version":1})")},
           quoted(start, "pending")},
          {"the next read pays from the wallet",
           "desktop_item_purchase",
           R"({"playerId":"player-demo","action":{"kind":"read","ignored":true}})",
           {item_purchase(R"({"kind":"read"})")},
           quoted(
               paid, "purchased",
               R"(,"receipt":{"receiptId":"receipt-item-1","completedAt":"2026-12-16T12:00:00Z","totalSparks":200,"items":[{"offerId":"offer-lc-night-palette","ownedItemIds":["lc-night-palette","lc-hint-pack"]}]})")},
          {"the bundle's items are owned",
           "desktop_owned_items",
           R"({"playerId":"player-demo","gameId":"game_001"})",
           {owned_items("game_001")},
           R"(ok {"playerId":"player-demo","gameId":"game_001","itemIds":["lc-amber-lens","lc-night-palette","lc-hint-pack"]})"
           "\n"},
          {"a bundle sharing them is priced for the coat alone",
           "desktop_bundle_price",
           R"({"playerId":"player-demo","gameId":"game_001","key":"lc-midnight-keeper"})",
           {bundle_price("lc-midnight-keeper")},
           R"(ok {"playerId":"player-demo","gameId":"game_001","key":"lc-midnight-keeper","version":"2","priceSparks":268,"itemsSparks":320,"savePercent":16,"ownedItemIds":["lc-night-palette","lc-hint-pack"],"purchasable":true})"
           "\n"},
          {"finishing clears the request",
           "desktop_item_purchase",
           R"({"playerId":"player-demo","action":{"kind":"finish","requestId":"item-request-1"}})",
           {item_purchase(R"({"kind":"finish","requestId":"item-request-1"})")},
           R"(ok {"playerId":"player-demo","balance":)" + paid +
               R"(,"saved":null,"purchase":null,"bundle":null,"problem":null})" + "\n"},
          {"declining a request the daemon does not hold is refused",
           "desktop_item_purchase",
           R"({"playerId":"player-demo","action":{"kind":"decline","requestId":"item-request-1"}})",
           {item_purchase(R"({"kind":"decline","requestId":"item-request-1"})")},
           "err \"invalid_request\"\n"},
      });
}

TEST(ItemShopCommands, TheStoreListingPagesByGameWithItsBundles) {
  World world;
  ASSERT_TRUE(world.ready());
  const auto all = world.invoke("desktop_store_items", "{}");
  // The cursor is sent as null when the page gives none, while game and player_id are left out
  // altogether; the request for one game below has all three.
  EXPECT_EQ(all.sent, std::vector<std::string>{logged_request(R"({"store_items":{"cursor":null}})")});
  // Only the two ends of the page are compared: the start shows which game leads the listing, the
  // end holds the cursor for the next page.
  EXPECT_TRUE(all.out.starts_with(R"(ok {"items":[{"itemId":"lc-amber-lens","gameId":"game_001")"))
      << all.out;
  // A listing across all games has an empty bundles list; the game_001 request further down does
  // return bundles.
  EXPECT_TRUE(all.out.ends_with(R"(],"nextCursor":"shop/all/6","bundles":[]})"
                                "\n"))
      << all.out;

  // The cursor is handed back exactly as the first page gave it, and the reply has to begin with
  // an item that follows that page.
  const auto next = world.invoke("desktop_store_items", R"({"cursor":"shop/all/6"})");
  EXPECT_EQ(next.sent,
            std::vector<std::string>{logged_request(R"({"store_items":{"cursor":"shop/all/6"}})")});
  EXPECT_TRUE(next.out.starts_with(R"(ok {"items":[{"itemId":"hm-lily-garden")")) << next.out;

  const auto game = world.invoke("desktop_store_items", R"({"game":"game_003","playerId":"player-demo"})");
  // The page's playerId becomes player_id on its way to the daemon, after cursor and game.
  EXPECT_EQ(game.sent,
            std::vector<std::string>{logged_request(
                R"({"store_items":{"cursor":null,"game":"game_003","player_id":"player-demo"}})")});
  // Compared whole, since this listing is short enough to fit on one page, hence the null
  // nextCursor. The adjacent literals join into a single line of output; the pieces only keep one
  // item to a row.
  EXPECT_EQ(
      game.out,
      R"(ok {"items":[)"
      R"({"itemId":"ch-tugboat","gameId":"game_003","gameTitle":"Copper Harbor","name":"Tugboat Livery","description":"Paint your tugboat in harbour red.","sparks":200,"image":"art/game_003/item/ch-tugboat","offerId":"offer-ch-tugboat","listSparks":null,"saleEndsAt":null},)"
      R"({"itemId":"ch-lighthouse","gameId":"game_003","gameTitle":"Copper Harbor","name":"Lighthouse Keeper","description":"A new keeper with her own stories.","sparks":350,"image":"art/game_003/item/ch-lighthouse","offerId":"offer-ch-lighthouse","listSparks":null,"saleEndsAt":null},)"
      R"({"itemId":"ch-foghorn","gameId":"game_003","gameTitle":"Copper Harbor","name":"Foghorn Sounds","description":"Twelve foghorn sounds for your fleet.","sparks":75,"image":"art/game_003/item/ch-foghorn","offerId":"offer-ch-foghorn","listSparks":null,"saleEndsAt":null})"
      R"(],"nextCursor":null,"bundles":[]})"
      "\n");

  const auto lantern = world.invoke("desktop_store_items", R"({"game":"game_001"})");
  // Checks the opening of the first bundle alone. Its key and version are those the bundle price
  // test expects for lc-keeper-kit.
  EXPECT_NE(lantern.out.find(R"("bundles":[{"key":"lc-keeper-kit","version":"3")"), std::string::npos);

  // Uses the image path of the foghorn item from the listing above, so it shows that a listed path
  // can be passed to the artwork command as it stands, and that the picture comes back inside a
  // data URL.
  const auto art = world.invoke("desktop_artwork", R"({"path":"art/game_003/item/ch-foghorn"})");
  EXPECT_TRUE(art.out.starts_with("ok \"data:image/svg+xml,")) << art.out;

  const auto foreign = world.invoke("desktop_store_items", R"({"cursor":"elsewhere"})");
  // The store listing fails with a sentence meant for the player, where the purchase commands
  // answer with codes such as not_found.
  EXPECT_EQ(foreign.out, "err \"The shop can\u2019t load right now.\"\n");
}

TEST(ItemShopCommands, ThePurchaseHistoryPagesAndRefundsMoveOn) {
  World world;
  ASSERT_TRUE(world.ready());
  // Used for both refund steps, as argument and as expected request: the two calls are identical,
  // so the change of status between them comes from the daemon.
  const std::string refund = R"({"kind":"refund","commandId":"command-09f8e7d6"})";
  // The lambda is called on the spot with "processing", so `refunded` is the finished reply for
  // that status and not a function.
  const std::string refunded = [](const char* status) {
    return std::string(
               R"(ok {"kind":"refund","playerId":"player-demo","commandId":"command-09f8e7d6","refunds":[{"kind":"refund","status":")") +
           status + R"(","createdAt":"2026-12-10T11:00:00Z"}]})" + "\n";
  }("processing");
  // The refund steps depend on their order: the first call for command-09f8e7d6 answers processing
  // and the second confirmed. The second reply is cut from the first, where the 10 is the length
  // of "processing" and has to change with that word. An empty refunds list is a normal answer for
  // a purchase the ledger holds, whereas an unknown one is not_found. The 4,100-character cursor
  // is over the 4,096-byte limit by itself, and a refund is refused for a cursor member even when
  // it is null; both stop before the daemon.
  play(
      world,
      {
          {"the second page of receipts, newest first",
           "desktop_purchases",
           R"({"playerId":"player-demo","action":{"kind":"page","cursor":"ledger/4"}})",
           {purchases(R"({"kind":"page","cursor":"ledger/4"})")},
           R"(ok {"kind":"page","playerId":"player-demo","receipts":[{"receiptId":"receipt-09f8e7d6","commandId":"command-09f8e7d6","operation":"CATALOG_PURCHASE","status":"completed","createdAt":"2026-10-14T19:30:00Z","purchase":{"gameName":"Hollow Meadow","totalSparks":80,"items":[{"name":"Starter Seeds","quantity":2,"sparks":80}]}}],"nextCursor":null})"
           "\n"},
          {"a refund under way",
           "desktop_purchases",
           R"({"playerId":"player-demo","action":)" + refund + "}",
           {purchases(refund)},
           refunded},
          {"asked again, it has moved on",
           "desktop_purchases",
           R"({"playerId":"player-demo","action":)" + refund + "}",
           {purchases(refund)},
           refunded.substr(0, refunded.find("processing")) + "confirmed" +
               refunded.substr(refunded.find("processing") + 10)},
          {"a purchase without refunds",
           "desktop_purchases",
           R"({"playerId":"player-demo","action":{"kind":"refund","commandId":"command-2b7e55d1"}})",
           {purchases(R"({"kind":"refund","commandId":"command-2b7e55d1"})")},
           R"(ok {"kind":"refund","playerId":"player-demo","commandId":"command-2b7e55d1","refunds":[]})"
           "\n"},
          {"a purchase the ledger does not hold",
           "desktop_purchases",
           R"({"playerId":"player-demo","action":{"kind":"refund","commandId":"nope"}})",
           {purchases(R"({"kind":"refund","commandId":"nope"})")},
           "err \"not_found\"\n"},
          {"another player's history is refused",
           "desktop_purchases",
           R"({"playerId":"p9","action":{"kind":"page"}})",
           {logged_request(R"({"purchases":{"player_id":"p9","action":{"kind":"page","cursor":null}}})")},
           "err \"sign_in_required\"\n"},
          {"a cursor making the body over 4,096 bytes is never sent",
           "desktop_purchases",
           R"({"playerId":"player-demo","action":{"kind":"page","cursor":")" + std::string(4'100, 'c') +
               R"("}})",
           {},
           "err \"unavailable\"\n"},
          {"a refund with a member of the page kind never reaches the daemon",
           "desktop_purchases",
           R"({"playerId":"player-demo","action":{"kind":"refund","commandId":"x","cursor":null}})",
           {},
           "err \"invalid args `action` for command `desktop_purchases`: unknown field `cursor`, expected "
           "`commandId`\"\n"},
      });
}

}  // namespace
