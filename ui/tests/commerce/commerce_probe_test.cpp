// The money commands through the real orlume-probe and the stand-in daemon, as separate processes:
// what each command sends (the daemon's request log), what the page receives, and the payment
// view's event. Each test's daemon runs on the shipped demo data, the wallet replaced where a case
// needs a reply the demo world would not give.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "probe_world.hpp"

namespace {

namespace t = orlume::testing;
using orlume::testing::logged_request;
using orlume::testing::commerce::play;
using orlume::testing::commerce::World;

// Plays money commands against one daemon per world and compares two things: the request lines the
// daemon logged, and the probe's output, with event lines ahead of the final ok or err line. The
// daemon keeps orders, balances and ownership between commands, so the steps of a table rely on
// those before them: a buy leaves an order open, later reads move it on, and a finish clears it.
// When a reply carries a payment address, the account is read again before the payment view opens,
// which is the extra request this constant matches.
const std::string ACCOUNT_REREAD = logged_request(R"("account_watch")");
// A stem that the expected addresses extend: order() appends "1#..." and so gets cs_test_orlume1,
// the same id as its checkoutSessionId.
const std::string PAGE = "https://checkout.stripe.com/c/pay/cs_test_orlume";
// The catalogue as the page receives it, matched character for character, so a change to the demo
// packs or to the member order has to be repeated here. Prices are in minor units: 99 is 0.99 USD.
const std::string PACKS =
    R"({"sandbox":true,"packs":[{"packId":"pack-handful","displayName":"Handful of Sparks","sparksAmount":100,"currency":"USD","fiatMinorAmount":99},{"packId":"pack-pouch","displayName":"Pouch of Sparks","sparksAmount":550,"currency":"USD","fiatMinorAmount":499},{"packId":"pack-chest","displayName":"Chest of Sparks","sparksAmount":1200,"currency":"USD","fiatMinorAmount":999}],"canPurchaseSparks":true,"purchaseBlockReason":""})";
// Has no braces, so it can stand alone as a pack inside "{" and "}" or be the opening members of
// an order.
const std::string HANDFUL =
    R"("packId":"pack-handful","displayName":"Handful of Sparks","sparksAmount":100,"currency":"USD","fiatMinorAmount":99)";

// The parameters are raw JSON pasted in place, so an absent value is passed as the text "null" and
// a string would need its own quotes.
std::string wallet_line(const std::string& balance, const std::string& pending, const std::string& checkout,
                        const std::string& problem = "null") {
  return R"(ok {"playerId":"player-demo","balance":)" + balance + R"(,"catalog":)" + PACKS +
         R"(,"pending":)" + pending + R"(,"checkout":)" + checkout + R"(,"problem":)" + problem + "}\n";
}

// `fulfillment` is a fragment that brings its own leading comma, or is empty when the order has
// none yet; without that comma the expected text would not be valid JSON.
std::string order(const std::string& status, const std::string& fulfillment, bool complete) {
  return "{" + HANDFUL + R"(,"orderId":"spo_1","status":")" + status +
         R"(","checkoutSessionId":"cs_test_orlume1","expiresAt":"2026-12-31T23:59:59Z","checkoutUrl":")" +
         PAGE + R"(1#fidkdWxOYHwnPyd1blpxYHZxWjA0")" + fulfillment + R"(,"complete":)" +
         (complete ? "true" : "false") + "}";
}

TEST(MoneyCommands, ASparksPackIsBoughtPaidAndCreditedThroughTheRelay) {
  World world;
  ASSERT_TRUE(world.ready());
  // Has no packId, although the first step passes one with its read: members that the action does
  // not use are dropped before sending.
  const std::string sparks_read =
      logged_request(R"({"sparks":{"player_id":"player-demo","action":{"kind":"read"}}})");
  const std::string buy_handful = logged_request(
      R"({"sparks":{"player_id":"player-demo","action":{"kind":"buy","packId":"pack-handful"}}})");
  // The balance before the credit. Adding the 100 sparks of the pack gives the 350 expected later,
  // and the revision goes from 1 to 2.
  const std::string start_balance = R"({"amount":250,"revision":1})";
  const std::string pack = "{" + HANDFUL + "}";
  // The receipt and command ids are built from the order id spo_1, so they hold only for the first
  // order of a world.
  const std::string credited =
      R"(,"fulfillment":{"state":"credited","receipt":{"receiptId":"receipt-spo_1","commandId":"credit-spo_1","sparksAmount":100,"creditedAt":"2026-12-16T12:00:00Z"}})";
  // The order of the steps is part of the test. The buy leaves spo_1 open with 250 sparks; the
  // next read finds it paid with the credit still pending and the balance unchanged; the read
  // after that finds it credited at 350. Adding or removing a read between them would shift every
  // later expectation. The oversized step needs just its 4,100-character playerId to pass the
  // 4,096-byte limit, and its empty request list shows that the refusal comes before sending.
  play(
      world,
      {
          {"a read sends the action alone and asks nothing more",
           "desktop_sparks",
           R"({"playerId":"player-demo","action":{"kind":"read","packId":"ignored"}})",
           {sparks_read},
           wallet_line(start_balance, "null", "null")},
          {"a buy without its pack sends nothing",
           "desktop_sparks",
           R"({"playerId":"player-demo","action":{"kind":"buy"}})",
           {},
           "err \"invalid args `action` for command `desktop_sparks`: missing field `packId`\"\n"},
          {"no playerId sends nothing",
           "desktop_sparks",
           R"({"action":{"kind":"read"}})",
           {},
           "err \"invalid args `playerId` for command `desktop_sparks`: command desktop_sparks missing "
           "required key "
           "playerId\"\n"},
          {"the daemon's rejection kind gives its code",
           "desktop_sparks",
           R"({"playerId":"player-demo","action":{"kind":"buy","packId":"pack-none"}})",
           {logged_request(
               R"({"sparks":{"player_id":"player-demo","action":{"kind":"buy","packId":"pack-none"}}})")},
           "err \"not_found\"\n"},
          {"another player is refused by the daemon",
           "desktop_sparks",
           R"({"playerId":"p9","action":{"kind":"read"}})",
           {logged_request(R"({"sparks":{"player_id":"p9","action":{"kind":"read"}}})")},
           "err \"sign_in_required\"\n"},
          {"a body over 4,096 bytes is never sent",
           "desktop_sparks",
           R"({"playerId":")" + std::string(4'100, 'p') + R"(","action":{"kind":"read"}})",
           {},
           "err \"unavailable\"\n"},
          {"buying reads the account again, then opens the payment view",
           "desktop_sparks",
           R"({"playerId":"player-demo","action":{"kind":"buy","packId":"pack-handful"}})",
           {buy_handful, ACCOUNT_REREAD},
           R"(event desktop-checkout {"id":1,"playerId":"player-demo","accountRevision":1,"orderId":"spo_1","browserRequired":false})"
           "\n" +
               wallet_line(start_balance, pack, order("open", "", false))},
          {"one order at a time",
           "desktop_sparks",
           R"({"playerId":"player-demo","action":{"kind":"buy","packId":"pack-pouch"}})",
           {logged_request(
               R"({"sparks":{"player_id":"player-demo","action":{"kind":"buy","packId":"pack-pouch"}}})")},
           "err \"purchase_pending\"\n"},
          {"the provider confirms the payment",
           "desktop_sparks",
           R"({"playerId":"player-demo","action":{"kind":"read"}})",
           {sparks_read},
           wallet_line(start_balance, pack, order("paid", R"(,"fulfillment":{"state":"pending"})", false))},
          {"the sparks are credited, a settled order with no session here",
           "desktop_sparks",
           R"({"playerId":"player-demo","action":{"kind":"read"}})",
           {sparks_read},
           wallet_line(R"({"amount":350,"revision":2})", pack, order("paid", credited, true))},
          {"finishing clears the order",
           "desktop_sparks",
           R"({"playerId":"player-demo","action":{"kind":"finish"}})",
           {logged_request(R"({"sparks":{"player_id":"player-demo","action":{"kind":"finish"}}})")},
           wallet_line(R"({"amount":350,"revision":2})", "null", "null")},
      });
}

TEST(MoneyCommands, AWalletThatNeverHeldSparksGetsItsBalanceFromTheFirstCredit) {
  // Starts from the shipped wallet and removes a single member, so the rest of the demo data stays
  // as the other tests know it.
  std::string wallet =
      t::read_file(std::filesystem::path(ORLUME_SOURCE_DIR) / "stand-in-daemon" / "data" / "commerce.json");
  // Must match the file's spacing exactly. The trailing comma is included so that the JSON stays
  // valid once the text is cut out.
  const std::string balance = R"("balance": {"amount": 250, "revision": 1},)";
  // Stops the test here if the demo data was reformatted; erase would otherwise throw
  // std::out_of_range on npos.
  ASSERT_NE(wallet.find(balance), std::string::npos);
  wallet.erase(wallet.find(balance), balance.size());
  orlume::testing::ProbeWorld world("normal", {{"commerce.json", wallet}});
  ASSERT_TRUE(world.ready());
  const std::string buy = R"({"playerId":"player-demo","action":{"kind":"buy","packId":"pack-handful"}})";
  const std::string read = R"({"playerId":"player-demo","action":{"kind":"read"}})";
  const auto bought = world.invoke("desktop_sparks", buy);
  EXPECT_NE(bought.out.find(R"(ok {"playerId":"player-demo",)"), std::string::npos) << bought.out;
  // Looks for an object, so the check passes whether the member is left out or null.
  EXPECT_EQ(bought.out.find(R"("balance":{)"), std::string::npos) << "no balance yet";
  // This read is also a step of the purchase: it brings the order to paid, and the read after it
  // brings the credit.
  EXPECT_NE(world.invoke("desktop_sparks", read).out.find(R"("status":"paid")"), std::string::npos)
      << "the provider confirms the payment";
  const auto credited = world.invoke("desktop_sparks", read);
  // The amount is the pack's 100 alone, and the revision is 1 because this is the wallet's first
  // balance, where a wallet that already had one goes on to 2.
  EXPECT_NE(credited.out.find(R"("balance":{"amount":100,"revision":1})"), std::string::npos)
      << credited.out << credited.errors;
}

TEST(MoneyCommands, APaidDemoGameJoinsTheOwnedGames) {
  World world;
  ASSERT_TRUE(world.ready());
  // Holds just the action's kind, so the buy step that adds "gameId":"x" inside its action also
  // proves that the extra member is not forwarded.
  const auto sent = [](const std::string& game, const std::string& kind) {
    return logged_request(R"({"game_purchase":{"player_id":"player-demo","game_id":")" + game +
                          R"(","action":{"kind":")" + kind + R"("}}})");
  };
  // "%s" is a plain marker that with_state replaces; nothing here goes through printf.
  const std::string purchase =
      R"({"purchaseId":"gpu_1","gameId":"game_002","state":"%s","currency":"USD","amountMinor":1499,"checkoutUrl":")" +
      PAGE + R"(1#game=game_002&purchase=gpu_1","checkoutExpiresAt":"2026-12-31T23:59:59Z"})";
  const auto with_state = [&](const std::string& state) {
    // Works on a copy, so the marker is still there for the next state. The 2 below is the length
    // of "%s".
    std::string text = purchase;
    return text.replace(text.find("%s"), 2, state);
  };
  // Ownership changes during the table: the buy leaves gpu_1 pending and not owned, the read
  // settles it as paid and owned, and only then does a second buy give already_owned. The "Buy"
  // step shows that action names are case-sensitive and are checked before a request is sent.
  play(
      world,
      {
          {"a free game is not for sale",
           "desktop_game_purchase",
           R"({"playerId":"player-demo","gameId":"game_001","action":{"kind":"buy"}})",
           {sent("game_001", "buy")},
           "err \"not_for_sale\"\n"},
          {"an unknown game",
           "desktop_game_purchase",
           R"({"playerId":"player-demo","gameId":"nope","action":{"kind":"read"}})",
           {sent("nope", "read")},
           "err \"not_found\"\n"},
          {"a game action by another name sends nothing",
           "desktop_game_purchase",
           R"({"playerId":"player-demo","gameId":"game_002","action":{"kind":"Buy"}})",
           {},
           "err \"invalid args `action` for command `desktop_game_purchase`: unknown variant `Buy`, expected "
           "one of "
           "`read`, `buy`, `resume`\"\n"},
          {"buying a paid game opens the payment view",
           "desktop_game_purchase",
           R"({"playerId":"player-demo","gameId":"game_002","action":{"kind":"buy","gameId":"x"}})",
           {sent("game_002", "buy"), ACCOUNT_REREAD},
           R"(event desktop-checkout {"id":1,"playerId":"player-demo","accountRevision":1,"orderId":"gpu_1","browserRequired":false})"
           "\n"
           R"(ok {"playerId":"player-demo","gameId":"game_002","purchase":)" +
               with_state("pending") + R"(,"pending":true,"owned":false,"problem":null})" + "\n"},
          {"paid, the game is owned",
           "desktop_game_purchase",
           R"({"playerId":"player-demo","gameId":"game_002","action":{"kind":"read"}})",
           {sent("game_002", "read")},
           R"(ok {"playerId":"player-demo","gameId":"game_002","purchase":)" + with_state("paid") +
               R"(,"pending":false,"owned":true,"problem":null})" + "\n"},
          {"an owned game is not sold again",
           "desktop_game_purchase",
           R"({"playerId":"player-demo","gameId":"game_002","action":{"kind":"buy"}})",
           {sent("game_002", "buy")},
           "err \"already_owned\"\n"},
      });
}

// A paid game outside the library cannot be installed until it is bought, and installs once it is.
TEST(MoneyCommands, APaidGameInstallsOnceBought) {
  World world;
  ASSERT_TRUE(world.ready());
  const std::string install = R"({"gameId":"game_003","title":"Copper Harbor"})";
  const auto purchase = [&](const std::string& kind) {
    return world.invoke(
        "desktop_game_purchase",
        R"({"playerId":"player-demo","gameId":"game_003","action":{"kind":")" + kind + R"("}})");
  };
  // Establishes the refusal first; without it, the success at the end would not show that the
  // purchase made the difference.
  EXPECT_EQ(world.invoke("desktop_install", install).out, "err \"not_owned\"\n");
  (void)purchase("buy");
  // The buy alone leaves the purchase pending, so a read is needed to settle it. The ASSERT keeps
  // an unsettled purchase from showing up as an install failure.
  const auto paid = purchase("read");
  ASSERT_NE(paid.out.find(R"("owned":true)"), std::string::npos) << paid.out;
  EXPECT_EQ(world.invoke("desktop_install", install).out, "ok null\n");
}

// A wallet reply the daemon answers a resume with, as the case seeds it.
std::string resumed(const std::string& checkout, const std::string& url, int revision) {
  // `checkout` and `url` are raw JSON, so an address has to bring its own quotes. `revision` is
  // the account revision the daemon claims to have acted at; these worlds have the account at 1,
  // so 0 means the account has moved since.
  return R"({"state":"sparks","version":16,"snapshot":{"playerId":"player-demo","balance":{"amount":1,"revision":1},"checkout":)" +
         checkout + R"(},"checkout_url":)" + url + R"(,"account_revision":)" + std::to_string(revision) + "}";
}

// The cases fail in more than one way on purpose, so the error that comes back tells which check
// ran first.
TEST(MoneyCommands, TheHandOffChecksTheAccountThenTheAddressThenThePaymentRecord) {
  const std::string good = "\"" + PAGE + "7#x\"";
  // Differs from a good address in its host while keeping the same kind of path, so the refusal
  // comes from the origin.
  const std::string elsewhere = R"("https://checkout.example.com/c/pay/cs_test_7")";
  const std::string open_order = "{" + HANDFUL + R"(,"orderId":"order-7","status":"open","expiresAt":"t"})";
  const std::string resume =
      logged_request(R"({"sparks":{"player_id":"player-demo","action":{"kind":"resume"}}})");
  struct Case {
    const char* why;
    std::string wallet;
    const char* scenario;
    std::vector<std::string> sent;
    std::string out;
  };
  // The first case has a stale revision, a foreign address and no order, yet answers
  // sign_in_required: the account is checked first. With revision 1 the same reply gives
  // invalid_response. The slow case has an order and a matching revision but a foreign address, so
  // sign_in_required there shows that the re-read timed out before the address was looked at. The
  // expired order passes all three checks, so the view opens as id 1 and is then ended with null.
  const Case cases[] = {
      {"the account moved since the daemon acted: before the address and the record",
       resumed("null", elsewhere, 0),
       "normal",
       {resume, ACCOUNT_REREAD},
       "err \"sign_in_required\"\n"},
      {"the account re-read takes over 2 s",
       resumed(open_order, elsewhere, 1),
       "slow-first-reply",
       {resume, ACCOUNT_REREAD},
       "err \"sign_in_required\"\n"},
      {"an address on another origin, before the missing record",
       resumed("null", elsewhere, 1),
       "normal",
       {resume, ACCOUNT_REREAD},
       "err \"invalid_response\"\n"},
      {"an address without the order it pays for",
       resumed("null", good, 1),
       "normal",
       {resume, ACCOUNT_REREAD},
       "err \"invalid_response\"\n"},
      {"an expired order opens and finishes in the same call",
       resumed("{" + HANDFUL + R"(,"orderId":"order-7","status":"expired","expiresAt":"t"})", good, 1),
       "normal",
       {resume, ACCOUNT_REREAD},
       R"(event desktop-checkout {"id":1,"playerId":"player-demo","accountRevision":1,"orderId":"order-7","browserRequired":false})"
       "\nevent desktop-checkout null\n"
       R"(ok {"playerId":"player-demo","balance":{"amount":1,"revision":1},"catalog":null,"pending":null,"checkout":{)" +
           HANDFUL +
           R"(,"orderId":"order-7","status":"expired","expiresAt":"t","complete":false},"problem":null})" +
           "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new world for each case keeps the request log to this call and lets the opened session be
    // number 1.
    World world(c.wallet, c.scenario);
    ASSERT_TRUE(world.ready());
    const auto outcome =
        world.invoke("desktop_sparks", R"({"playerId":"player-demo","action":{"kind":"resume"}})");
    // All five cases expect the re-read, even those that end in a refusal: it is sent before any
    // of the checks can reject the reply.
    EXPECT_EQ(outcome.sent, c.sent);
    EXPECT_EQ(outcome.out, c.out);
  }
}

TEST(MoneyCommands, EveryFailureTheDaemonDidNotNameIsUnavailable) {
  struct Case {
    const char* why;
    const char* scenario;
  };
  // Three ways a reply can be unusable. They share one answer, unlike not_found or
  // purchase_pending, which are codes the daemon itself gave.
  const Case cases[] = {
      {"another protocol version", "version-15"},
      {"a malformed frame", "bad-frame-zero"},
      {"a stray byte after the reply", "trailing-garbage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // With std::nullopt no wallet is seeded, so the scenario alone decides the failure.
    World world(std::nullopt, c.scenario);
    ASSERT_TRUE(world.ready());
    EXPECT_EQ(world.invoke("desktop_sparks", R"({"playerId":"player-demo","action":{"kind":"read"}})").out,
              "err \"unavailable\"\n");
    EXPECT_EQ(world
                  .invoke("desktop_game_purchase",
                          R"({"playerId":"player-demo","gameId":"game_002","action":{"kind":"read"}})")
                  .out,
              "err \"unavailable\"\n");
  }
  // The last way to fail is having no daemon at all: the probe's data directory is pointed into an
  // empty temporary directory. `nobody` has to outlive the probe call, since its path is used
  // there.
  t::TempDir nobody;
  t::ProbeOptions options;
  options.environment = {{"XDG_DATA_HOME", (nobody.path() / "data").string()}};
  EXPECT_EQ(
      t::probe({"invoke", "desktop_sparks", R"({"playerId":"p","action":{"kind":"read"}})"}, options).out,
      "err \"unavailable\"\n");
}

}  // namespace
