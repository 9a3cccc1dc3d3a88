// The store purchase records read and written back by `orlume-probe record`, exactly as the system
// reads them at their boundary: what passes unchanged, what is filled in or dropped, what fails.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/testing/record_cases.hpp"

namespace {

using orlume::testing::expect_record_cases;

using Case = orlume::testing::RecordCase;

std::string same(const std::string& text) {
  return "ok " + text;
}

const std::string LINE =
    R"({"offerId":"o1","itemId":"i1","name":"Hat","quantity":2,"unitSparks":5,"lineSparks":10})";
const std::string RECEIPT =
    R"({"receiptId":"r1","completedAt":"t","totalSparks":10,"items":[{"offerId":"o1","ownedItemIds":["x"]}]})";
const std::string QUOTE_HEAD =
    R"("requestId":"q1","gameId":"g1","gameName":"G","version":3,"state":"pending","expiresAt":"t","lines":[)" +
    LINE + R"(],"totalSparks":10)";
const std::string QUOTE = "{" + QUOTE_HEAD + "}";

TEST(CommerceRecords, AQuoteIsStrictAndWritesItsReceiptBeforeItsErrorCode) {
  expect_record_cases({
      {"without receipt and error code", "checkout::CheckoutQuote", QUOTE, same(QUOTE)},
      {"both null are left out", "checkout::CheckoutQuote",
       "{" + QUOTE_HEAD + R"(,"receipt":null,"errorCode":null})", same(QUOTE)},
      {"error code first in, receipt first out", "checkout::CheckoutQuote",
       "{" + QUOTE_HEAD + R"(,"errorCode":"denied","receipt":)" + RECEIPT + "}",
       same("{" + QUOTE_HEAD + R"(,"receipt":)" + RECEIPT + R"(,"errorCode":"denied"})")},
      {"amounts that do not add up pass unchanged", "checkout::CheckoutQuote",
       R"({"requestId":"q","gameId":"g","gameName":"G","version":0,"state":"purchased","expiresAt":"","lines":[],"totalSparks":18446744073709551615})",
       same(
           R"({"requestId":"q","gameId":"g","gameName":"G","version":0,"state":"purchased","expiresAt":"","lines":[],"totalSparks":18446744073709551615})")},
      {"an unknown member lists the quote's members", "checkout::CheckoutQuote",
       "{" + QUOTE_HEAD + R"(,"note":1})",
       "err unknown field `note`, expected one of `requestId`, `gameId`, `gameName`, `version`, `state`, "
       "`expiresAt`, `lines`, `totalSparks`, `receipt`, `errorCode`"},
      {"the first missing member in declaration order", "checkout::CheckoutQuote",
       R"({"requestId":"q","gameId":"g","version":0,"state":"pending","expiresAt":"","lines":[]})",
       "err missing field `gameName`"},
      {"lines null", "checkout::CheckoutQuote",
       R"({"requestId":"q","gameId":"g","gameName":"G","version":0,"state":"pending","expiresAt":"","lines":null,"totalSparks":0})",
       "err invalid type: null, expected a sequence"},
      {"an empty receipt", "checkout::CheckoutQuote", "{" + QUOTE_HEAD + R"(,"receipt":{}})",
       "err missing field `receiptId`"},
      {"a receipt twice, the first null", "checkout::CheckoutQuote",
       "{" + QUOTE_HEAD + R"(,"receipt":null,"receipt":)" + RECEIPT + "}", "err duplicate field `receipt`"},
      {"a state differing in case", "checkout::CheckoutState", R"("Pending")",
       "err unknown variant `Pending`, expected one of `awaiting_approval`, `pending`, `purchased`, "
       "`rejected`, "
       "`declined`, `expired`, `manual_review`"},
      {"a state", "checkout::CheckoutState", R"("manual_review")", R"(ok "manual_review")"},
      {"a line with an unknown member", "checkout::QuotedCheckoutLine",
       R"({"offerId":"o","itemId":"i","name":"n","quantity":0,"unitSparks":0,"lineSparks":0,"x":1})",
       "err unknown field `x`, expected one of `offerId`, `itemId`, `name`, `quantity`, `unitSparks`, "
       "`lineSparks`"},
      {"a negative quantity", "checkout::QuotedCheckoutLine",
       R"({"offerId":"o","itemId":"i","name":"n","quantity":-1,"unitSparks":0,"lineSparks":0})",
       "err invalid value: integer `-1`, expected u64"},
      {"a fractional quantity", "checkout::QuotedCheckoutLine",
       R"({"offerId":"o","itemId":"i","name":"n","quantity":1.5,"unitSparks":0,"lineSparks":0})",
       "err invalid type: floating point `1.5`, expected u64"},
      {"a receipt item's unknown member names both members", "checkout::CheckoutReceiptItem",
       R"({"offerId":"o","ownedItemIds":[],"x":1})",
       "err unknown field `x`, expected `offerId` or `ownedItemIds`"},
  });
}

const std::string PRICE =
    R"({"currency":"USD","baseMinor":1999,"finalMinor":1199,"discountPercent":40,"dealEndsAt":"t","purchasable":true})";
const std::string PURCHASE =
    R"({"purchaseId":"p1","gameId":"g1","state":"pending","currency":"USD","amountMinor":1199)";

TEST(CommerceRecords, GamePurchaseRecordsAreLenientAndLeaveOutAnAbsentCheckout) {
  expect_record_cases({
      {"a discounted price", "game_purchase::Price", PRICE, same(PRICE)},
      {"no deal end is written as null, an unknown member dropped", "game_purchase::Price",
       R"({"currency":"EUR","baseMinor":0,"finalMinor":0,"discountPercent":0,"purchasable":false,"x":[1]})",
       same(
           R"({"currency":"EUR","baseMinor":0,"finalMinor":0,"discountPercent":0,"dealEndsAt":null,"purchasable":false})")},
      {"a discount over 255", "game_purchase::Price",
       R"({"currency":"USD","baseMinor":1,"finalMinor":1,"discountPercent":256,"purchasable":true})",
       "err invalid value: integer `256`, expected u8"},
      {"a price without purchasable", "game_purchase::Price",
       R"({"currency":"USD","baseMinor":1,"finalMinor":1,"discountPercent":0})",
       "err missing field `purchasable`"},
      {"a purchase without checkout", "game_purchase::Purchase", PURCHASE + "}", same(PURCHASE + "}")},
      {"null checkout members are left out", "game_purchase::Purchase",
       PURCHASE + R"(,"checkoutUrl":null,"checkoutExpiresAt":null})", same(PURCHASE + "}")},
      {"the address before its expiry", "game_purchase::Purchase",
       R"({"checkoutExpiresAt":"t","checkoutUrl":"u",)" + PURCHASE.substr(1) + "}",
       same(PURCHASE + R"(,"checkoutUrl":"u","checkoutExpiresAt":"t"})")},
      {"the first missing member", "game_purchase::Purchase",
       R"({"purchaseId":"p","state":"paid","amountMinor":1})", "err missing field `gameId`"},
      {"a capitalised state", "game_purchase::Status", R"("Paid")",
       "err unknown variant `Paid`, expected one of `pending`, `paid`, `expired`"},
  });
}

const std::string PACK =
    R"("packId":"p1","displayName":"Handful","sparksAmount":100,"currency":"USD","fiatMinorAmount":99)";
const std::string RECEIPT_S = R"({"receiptId":"r","commandId":"c","sparksAmount":100,"creditedAt":"t"})";

TEST(CommerceRecords, SparksShopRecordsFlattenThePackIntoTheOrder) {
  expect_record_cases({
      {"a catalogue without a block reason", "sparks_shop::Catalog",
       R"({"sandbox":true,"packs":[{)" + PACK + R"(,"x":1}],"canPurchaseSparks":true})",
       same(R"({"sandbox":true,"packs":[{)" + PACK +
            R"(}],"canPurchaseSparks":true,"purchaseBlockReason":""})")},
      {"a null block reason", "sparks_shop::Catalog",
       R"({"sandbox":false,"packs":[],"canPurchaseSparks":false,"purchaseBlockReason":null})",
       "err invalid type: null, expected a string"},
      {"a balance", "sparks_shop::Balance", R"({"revision":2,"amount":18446744073709551615})",
       same(R"({"amount":18446744073709551615,"revision":2})")},
      {"an order without complete, its pack after its id", "sparks_shop::Checkout",
       R"({"orderId":"o1",)" + PACK + R"(,"status":"open","expiresAt":"t","checkoutUrl":null,"note":1})",
       same("{" + PACK + R"(,"orderId":"o1","status":"open","expiresAt":"t","complete":false})")},
      {"every member, in writing order", "sparks_shop::Checkout",
       "{" + PACK +
           R"(,"orderId":"o1","status":"paid","checkoutSessionId":"cs","expiresAt":"t","checkoutUrl":"u","fulfillment":{"state":"credited","receipt":)" +
           RECEIPT_S + R"(},"complete":true})",
       same(
           "{" + PACK +
           R"(,"orderId":"o1","status":"paid","checkoutSessionId":"cs","expiresAt":"t","checkoutUrl":"u","fulfillment":{"state":"credited","receipt":)" +
           RECEIPT_S + R"(},"complete":true})")},
      {"the order's members are checked before the pack's", "sparks_shop::Checkout",
       R"({"displayName":"d","sparksAmount":1,"currency":"USD","fiatMinorAmount":1,"orderId":"o","expiresAt":"t"})",
       "err missing field `status`"},
      {"a repeated pack member", "sparks_shop::Checkout",
       "{" + PACK + R"(,"packId":"p2","orderId":"o","status":"open","expiresAt":"t"})",
       "err duplicate field `packId`"},
      {"a missing pack member", "sparks_shop::Checkout",
       R"({"packId":"p","orderId":"o","status":"open","expiresAt":"t"})", "err missing field `displayName`"},
      {"a capitalised status", "sparks_shop::Checkout",
       "{" + PACK + R"(,"orderId":"o","status":"Paid","expiresAt":"t"})",
       "err unknown variant `Paid`, expected one of `open`, `paid`, `expired`, `recovery_required`"},
      {"complete null", "sparks_shop::Checkout",
       "{" + PACK + R"(,"orderId":"o","status":"open","expiresAt":"t","complete":null})",
       "err invalid type: null, expected a boolean"},
      {"not an object", "sparks_shop::Checkout", "[]",
       "err invalid type: sequence, expected struct Checkout"},
      {"a pending fulfilment", "sparks_shop::Fulfillment", R"({"state":"pending"})",
       same(R"({"state":"pending"})")},
      {"the tag after the receipt", "sparks_shop::Fulfillment",
       R"({"receipt":)" + RECEIPT_S.substr(0, RECEIPT_S.size() - 1) + R"(,"x":1},"state":"credited"})",
       same(R"({"state":"credited","receipt":)" + RECEIPT_S + "}")},
      {"a pending fulfilment with a receipt", "sparks_shop::Fulfillment",
       R"({"state":"pending","receipt":)" + RECEIPT_S + "}",
       "err unknown field `receipt`, there are no fields"},
      {"a credited fulfilment with another member", "sparks_shop::Fulfillment",
       R"({"state":"credited","receipt":)" + RECEIPT_S + R"(,"note":1})",
       "err unknown field `note`, expected `receipt`"},
      {"a credited fulfilment without receipt", "sparks_shop::Fulfillment", R"({"state":"credited"})",
       "err missing field `receipt`"},
      {"another tag", "sparks_shop::Fulfillment", R"({"state":"refunded"})",
       "err unknown variant `refunded`, expected `pending` or `credited`"},
  });
}

TEST(CommerceRecords, GameSalesAndSparksWalletRecords) {
  const std::string wallet_nulls =
      R"("balance":null,"catalog":null,"pending":null,"checkout":null,"problem":null)";
  expect_record_cases({
      {"a game action ignores other members", "auth::game_sales::Action", R"({"kind":"buy","gameId":"g"})",
       same(R"({"kind":"buy"})")},
      {"a game action differing in case", "auth::game_sales::Action", R"({"kind":"Buy"})",
       "err unknown variant `Buy`, expected one of `read`, `buy`, `resume`"},
      {"a game action without kind", "auth::game_sales::Action", "{}", "err missing field `kind`"},
      {"a game sale without purchase and problem", "auth::game_sales::Snapshot",
       R"({"playerId":"p","gameId":"g","pending":false,"owned":true,"extra":1})",
       same(R"({"playerId":"p","gameId":"g","purchase":null,"pending":false,"owned":true,"problem":null})")},
      {"a game sale without pending", "auth::game_sales::Snapshot",
       R"({"playerId":"p","gameId":"g","owned":true})", "err missing field `pending`"},
      {"a game sale problem", "auth::game_sales::Problem", R"("payment_provider_rejected")",
       R"(ok "payment_provider_rejected")"},
      {"a buy action", "auth::sparks::Action", R"({"packId":"p1","kind":"buy"})",
       same(R"({"kind":"buy","packId":"p1"})")},
      {"a buy without its pack", "auth::sparks::Action", R"({"kind":"buy"})", "err missing field `packId`"},
      {"a buy with an extra member", "auth::sparks::Action", R"({"kind":"buy","packId":"p","n":1})",
       "err unknown field `n`, expected `packId`"},
      {"a read with a pack id reads as read", "auth::sparks::Action", R"({"kind":"read","packId":"p"})",
       same(R"({"kind":"read"})")},
      {"a wallet action by another name", "auth::sparks::Action", R"({"kind":"Read"})",
       "err unknown variant `Read`, expected one of `read`, `buy`, `resume`, `cancel`, `finish`"},
      {"a wallet action as a string", "auth::sparks::Action", R"("read")",
       "err invalid type: string \"read\", expected internally tagged enum Action"},
      {"a wallet of only its player", "auth::sparks::Snapshot", R"({"playerId":"p","future":{}})",
       same(R"({"playerId":"p",)" + wallet_nulls + "}")},
      {"a wallet's player twice", "auth::sparks::Snapshot", R"({"playerId":"p","playerId":"p"})",
       "err duplicate field `playerId`"},
      {"a wallet without its player", "auth::sparks::Snapshot", R"({"balance":null})",
       "err missing field `playerId`"},
      {"a wallet problem", "auth::sparks::Snapshot", R"({"playerId":"p","problem":"busy"})",
       same(
           R"({"playerId":"p","balance":null,"catalog":null,"pending":null,"checkout":null,"problem":"busy"})")},
      {"a capitalised wallet problem", "auth::sparks::Problem", R"("Busy")",
       "err unknown variant `Busy`, expected one of `sign_in_required`, `unavailable`, `invalid_response`, "
       "`invalid_request`, `forbidden`, `busy`, `storage_unavailable`, `purchase_pending`, "
       "`purchase_removed`, "
       "`refused`, `not_found`"},
      {"a numeric wallet problem", "auth::sparks::Problem", "3",
       "err invalid type: integer `3`, expected a string"},
  });
}

const std::string PROMPT_HEAD =
    R"("id":"gp1","playerId":"p1","gameId":"g1","gameName":"Lantern Circuit")";
const std::string PROMPT_TAIL =
    R"("requestId":"r1","version":2,"state":"awaiting_approval","expiresAt":"t","lines":[{"name":"Lamp","quantity":2,"unitSparks":5,"lineSparks":10}],"totalSparks":10)";
const std::string PROMPT_NULLS = R"("balance":null,"errorCode":null,"decided":false,"problem":null)";

TEST(CommerceRecords, AGameCheckoutPromptPassesThroughAndItsActionsAreStrict) {
  const std::string prompt = "{" + PROMPT_HEAD + R"(,"gamePid":4242,)" + PROMPT_TAIL + "," + PROMPT_NULLS + "}";
  expect_record_cases({
      {"a state of only its revision", "auth::game_checkout::Snapshot", R"({"revision":3})",
       same(R"({"revision":3,"prompt":null})")},
      {"a state without its revision", "auth::game_checkout::Snapshot", R"({"prompt":null})",
       "err missing field `revision`"},
      {"a negative revision", "auth::game_checkout::Snapshot", R"({"revision":-1})",
       "err invalid value: integer `-1`, expected u64"},
      {"a whole prompt", "auth::game_checkout::Snapshot", R"({"revision":1,"prompt":)" + prompt + "}",
       same(R"({"revision":1,"prompt":)" + prompt + "}")},
      {"a prompt's unknown member is skipped", "auth::game_checkout::Prompt",
       "{" + PROMPT_HEAD + R"(,"gamePid":4242,"future":[1],)" + PROMPT_TAIL + R"(,"decided":false})", same(prompt)},
      {"a prompt without its four optional members", "auth::game_checkout::Prompt",
       "{" + PROMPT_HEAD + "," + PROMPT_TAIL + R"(,"decided":false})",
       same("{" + PROMPT_HEAD + R"(,"gamePid":null,)" + PROMPT_TAIL + "," + PROMPT_NULLS + "}")},
      {"the first missing member in declaration order", "auth::game_checkout::Prompt",
       R"({"id":"gp1","gameId":"g1"})", "err missing field `playerId`"},
      {"a prompt without lines", "auth::game_checkout::Prompt",
       "{" + PROMPT_HEAD + R"(,"requestId":"r1","version":2,"state":"pending","expiresAt":"t","totalSparks":0,"decided":true})",
       "err missing field `lines`"},
      {"a game process beyond 32 bits", "auth::game_checkout::Prompt",
       "{" + PROMPT_HEAD + R"(,"gamePid":4294967296,)" + PROMPT_TAIL + R"(,"decided":false})",
       "err invalid value: integer `4294967296`, expected u32"},
      {"a null required member", "auth::game_checkout::Prompt",
       "{" + PROMPT_HEAD + "," + PROMPT_TAIL + R"(,"decided":null})",
       "err invalid type: null, expected a boolean"},
      {"a prompt's unknown problem", "auth::game_checkout::Snapshot",
       R"({"revision":1,"prompt":{)" + PROMPT_HEAD + "," + PROMPT_TAIL + R"(,"decided":false,"problem":"odd"})" + "}",
       "err unknown variant `odd`, expected one of `sign_in_required`, `unavailable`, `invalid_request`, "
       "`storage_unavailable`, `forbidden`, `expired`, `changed`, `rate_limited`, `busy`"},
      {"a confirm with its kind last", "auth::game_checkout::Action", R"({"promptId":"gp1","version":2,"kind":"confirm"})",
       same(R"({"kind":"confirm","promptId":"gp1","version":2})")},
      {"a confirm without its version", "auth::game_checkout::Action", R"({"kind":"confirm","promptId":"gp1"})",
       "err missing field `version`"},
      {"only a confirm takes a version", "auth::game_checkout::Action",
       R"({"kind":"cancel","promptId":"gp1","version":2})", "err unknown field `version`, expected `promptId`"},
      {"a confirm's unknown member", "auth::game_checkout::Action",
       R"({"kind":"confirm","promptId":"gp1","version":2,"x":1})",
       "err unknown field `x`, expected `promptId` or `version`"},
      {"an empty prompt id reads", "auth::game_checkout::Action", R"({"kind":"dismiss","promptId":""})",
       same(R"({"kind":"dismiss","promptId":""})")},
      {"a capitalised kind", "auth::game_checkout::Action", R"({"kind":"Confirm","promptId":"gp1"})",
       "err unknown variant `Confirm`, expected one of `confirm`, `cancel`, `check`, `dismiss`"},
      {"the kind twice", "auth::game_checkout::Action", R"({"kind":"check","kind":"check","promptId":"gp1"})",
       "err duplicate field `kind`"},
      {"an action as a string", "auth::game_checkout::Action", R"("check")",
       "err invalid type: string \"check\", expected internally tagged enum Action"},
      {"a check's body as the wrong type", "auth::game_checkout::Action", R"({"kind":"check","promptId":7})",
       "err invalid type: integer `7`, expected a string"},
  });
}

}  // namespace
