// The store purchase records read and written back by `orlume-probe record`, exactly as the system
// reads them at their boundary: what passes unchanged, what is filled in or dropped, what fails.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/testing/record_cases.hpp"

namespace {

using orlume::testing::expect_record_cases;

using Case = orlume::testing::RecordCase;

// The expected output for a record that reads: "ok", a space, then the text it is written back as.
// Giving it the input itself asserts an unchanged round trip, and giving it another text shows
// what reading and writing changed. Refused input gives "err" and the message instead.
std::string same(const std::string& text) {
  return "ok " + text;
}

// A line whose amounts agree, 2 times 5 being 10. Its members stand in the order they are written,
// because it is used both in inputs and in expected outputs.
const std::string LINE =
    R"({"offerId":"o1","itemId":"i1","name":"Hat","quantity":2,"unitSparks":5,"lineSparks":10})";
// Carries its own braces, as it is set whole behind a "receipt" name. Its offer o1 and its total
// of 10 match the quote below.
const std::string RECEIPT =
    R"({"receiptId":"r1","completedAt":"t","totalSparks":10,"items":[{"offerId":"o1","ownedItemIds":["x"]}]})";
// A quote's members apart from receipt and errorCode, without braces, so that a case can append
// more members before closing the object. LINE has to be defined above it, since these strings are
// built in the order they stand in.
const std::string QUOTE_HEAD =
    R"("requestId":"q1","gameId":"g1","gameName":"G","version":3,"state":"pending","expiresAt":"t","lines":[)" +
    LINE + R"(],"totalSparks":10)";
// Leaves out both optional members, so it is also what a quote with both set to null is written
// back as.
const std::string QUOTE = "{" + QUOTE_HEAD + "}";

// The quote, its lines and its receipt items refuse unknown members, so a new member in the data
// has to be added to the record before it can be read. Optional members that are empty are left
// out on writing, not written as null. The output order comes from the record and not from the
// input, which is why an errorCode given first comes out after the receipt.
TEST(CommerceRecords, AQuoteIsStrictAndWritesItsReceiptBeforeItsErrorCode) {
  // A row holds its description, the name the type has in register_records, the input and the
  // expected output. The reader does no arithmetic: a total of 18446744073709551615, the largest
  // 64-bit value, passes with no lines at all. A null still counts as an occurrence, so a receipt
  // given after a null one is a duplicate. An integer out of range is reported as an invalid
  // value, such as -1 for u64, while 1.5 is an invalid type.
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

// 1999 less 40 percent is 1199.4, given here as 1199. No row here expects the reader to compare
// the three numbers. The members stand in writing order, with dealEndsAt before purchasable.
const std::string PRICE =
    R"({"currency":"USD","baseMinor":1999,"finalMinor":1199,"discountPercent":40,"dealEndsAt":"t","purchasable":true})";
// Left open, without its closing brace, so a case can add the checkout members. Each use has to
// close it.
const std::string PURCHASE =
    R"({"purchaseId":"p1","gameId":"g1","state":"pending","currency":"USD","amountMinor":1199)";

// The two records treat an absent optional member differently. A price writes dealEndsAt as null,
// so the member is present in its output, while a purchase leaves out checkoutUrl and
// checkoutExpiresAt. Code that handles the written text has to cope with both forms.
TEST(CommerceRecords, GamePurchaseRecordsAreLenientAndLeaveOutAnAbsentCheckout) {
  // PURCHASE.substr(1) drops the opening brace, so the checkout members can be put in front to
  // show that the output order does not follow the input. The discount is read as an 8-bit number:
  // 256 is refused because of its type, not because it exceeds 100 percent. The purchase that
  // lacks both gameId and currency names gameId, which is declared first.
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

// Without braces, so the same members can stand as an object in a catalogue's list or lie flat
// among an order's members.
const std::string PACK =
    R"("packId":"p1","displayName":"Handful","sparksAmount":100,"currency":"USD","fiatMinorAmount":99)";
// A complete object, unlike PACK. One case cuts off its last brace to add a member and closes it
// again.
const std::string RECEIPT_S = R"({"receiptId":"r","commandId":"c","sparksAmount":100,"creditedAt":"t"})";

// A checkout is read twice from one object, first as an order and then as a pack, and the errors
// show that order. Input lacking both packId and status names status, and a repeated packId is
// reported once the order has been read. On writing, the pack's members come first even if orderId
// was given before them.
TEST(CommerceRecords, SparksShopRecordsFlattenThePackIntoTheOrder) {
  // Absent and null differ here. A catalogue without purchaseBlockReason gets an empty text and an
  // order without complete gets false, but null is refused for both. A null checkoutUrl is
  // accepted and left out on writing. The checkout, the pack and the receipt drop unknown members,
  // while the fulfilment around the receipt refuses them, so "x" inside the receipt passes and
  // "note" beside it fails.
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

// Covers two kinds of action that differ in strictness. A game action keeps its kind and drops the
// rest, so a gameId sent with buy is lost on writing. A wallet action's strictness depends on its
// kind: buy needs packId and refuses other members, while read drops a packId it is given. Both
// snapshots skip unknown members and write empty optional ones as null.
TEST(CommerceRecords, GameSalesAndSparksWalletRecords) {
  // The five members that follow playerId, as an empty wallet writes them. The case with a problem
  // spells out its whole output, because problem is the last of them and no longer null.
  const std::string wallet_nulls =
      R"("balance":null,"catalog":null,"pending":null,"checkout":null,"problem":null)";
  // Kinds and problems match by exact case, so "Buy" and "Busy" are refused with the list of
  // accepted names. A wallet action has to be an object holding its kind; the bare text "read" is
  // not a short form for it. A game sale's pending flag has no default, so leaving it out is an
  // error even though purchase and problem may be absent.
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

// The members written before gamePid. The prompt is split at this point so that cases can set
// gamePid, leave it out or put an unknown member there.
const std::string PROMPT_HEAD = R"("id":"gp1","playerId":"p1","gameId":"g1","gameName":"Lantern Circuit")";
// The members written after gamePid, up to the total. The line agrees with it: 2 times 5 is 10.
const std::string PROMPT_TAIL =
    R"("requestId":"r1","version":2,"state":"awaiting_approval","expiresAt":"t","lines":[{"name":"Lamp","quantity":2,"unitSparks":5,"lineSparks":10}],"totalSparks":10)";
// Three of these may be absent and are then written as null. decided is required and stands here
// because it is written between errorCode and problem.
const std::string PROMPT_NULLS = R"("balance":null,"errorCode":null,"decided":false,"problem":null)";

// A prompt is lenient: unknown members are dropped and absent optional ones come back as null. Its
// actions are strict: each kind names the members it takes, and just confirm carries the version.
// A version sent with cancel is therefore an error and is not ignored.
TEST(CommerceRecords, AGameCheckoutPromptPassesThroughAndItsActionsAreStrict) {
  // The full prompt in writing order. It is also the expected output for an input without balance,
  // errorCode and problem, since reading and writing adds them as null.
  const std::string prompt =
      "{" + PROMPT_HEAD + R"(,"gamePid":4242,)" + PROMPT_TAIL + "," + PROMPT_NULLS + "}";
  // The process number is 32 bits wide, so 4294967296, one more than the largest value, is
  // refused. An unknown problem inside the prompt fails the whole snapshot. The reader checks
  // types and not meaning, so an empty promptId reads and any rule against it has to be applied
  // elsewhere. The kind may stand last in the input but is written first, and giving it twice is
  // an error even when both are equal.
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
       "{" + PROMPT_HEAD + R"(,"gamePid":4242,"future":[1],)" + PROMPT_TAIL + R"(,"decided":false})",
       same(prompt)},
      {"a prompt without its four optional members", "auth::game_checkout::Prompt",
       "{" + PROMPT_HEAD + "," + PROMPT_TAIL + R"(,"decided":false})",
       same("{" + PROMPT_HEAD + R"(,"gamePid":null,)" + PROMPT_TAIL + "," + PROMPT_NULLS + "}")},
      {"the first missing member in declaration order", "auth::game_checkout::Prompt",
       R"({"id":"gp1","gameId":"g1"})", "err missing field `playerId`"},
      {"a prompt without lines", "auth::game_checkout::Prompt",
       "{" + PROMPT_HEAD +
           R"(,"requestId":"r1","version":2,"state":"pending","expiresAt":"t","totalSparks":0,"decided":true})",
       "err missing field `lines`"},
      {"a game process beyond 32 bits", "auth::game_checkout::Prompt",
       "{" + PROMPT_HEAD + R"(,"gamePid":4294967296,)" + PROMPT_TAIL + R"(,"decided":false})",
       "err invalid value: integer `4294967296`, expected u32"},
      {"a null required member", "auth::game_checkout::Prompt",
       "{" + PROMPT_HEAD + "," + PROMPT_TAIL + R"(,"decided":null})",
       "err invalid type: null, expected a boolean"},
      {"a prompt's unknown problem", "auth::game_checkout::Snapshot",
       R"({"revision":1,"prompt":{)" + PROMPT_HEAD + "," + PROMPT_TAIL +
           R"(,"decided":false,"problem":"odd"})" + "}",
       "err unknown variant `odd`, expected one of `sign_in_required`, `unavailable`, `invalid_request`, "
       "`storage_unavailable`, `forbidden`, `expired`, `changed`, `rate_limited`, `busy`"},
      {"a confirm with its kind last", "auth::game_checkout::Action",
       R"({"promptId":"gp1","version":2,"kind":"confirm"})",
       same(R"({"kind":"confirm","promptId":"gp1","version":2})")},
      {"a confirm without its version", "auth::game_checkout::Action",
       R"({"kind":"confirm","promptId":"gp1"})", "err missing field `version`"},
      {"only a confirm takes a version", "auth::game_checkout::Action",
       R"({"kind":"cancel","promptId":"gp1","version":2})",
       "err unknown field `version`, expected `promptId`"},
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

// An item's members up to its price, without braces, so a case can stop there or go on with the
// optional ones. These texts stand outside the unnamed namespace, yet a const object at namespace
// scope is still local to its file.
const std::string ITEM_HEAD =
    R"("itemId":"i1","gameId":"g1","gameTitle":"G","name":"Hat","description":"d","sparks":5)";
// Sets each optional member, so reading and writing it back changes nothing. The list price of 9
// stands above the price of 5.
const std::string ITEM =
    "{" + ITEM_HEAD + R"(,"image":"art/i1","offerId":"o1","listSparks":9,"saleEndsAt":"t"})";
// Gives image as null instead of leaving it out, because that is how an empty one is written.
// Without it the expected page would differ from the input.
const std::string CONTENT = R"({"itemId":"i1","name":"Hat","quantity":2,"image":null})";
// The version is the text "3", and the empty saleEndsAt is spelled out as null, so the bundle
// comes back unchanged and can serve as input and expected output at once.
const std::string BUNDLE = R"({"key":"b1","version":"3","name":"Kit","description":"d","contents":[)" +
                           CONTENT +
                           R"(],"sparks":8,"listSparks":10,"saleEndsAt":null,"availableUntil":"t"})";

// Bundles may be absent from a page and then read as an empty list, but null in their place is an
// error. Other optional members take both forms and are written as null. A listing that leaves out
// a required member is refused even if the rest is complete, so a bundle without listSparks fails
// where an item without it reads.
TEST(CommerceRecords, StoreListingsDefaultOnlyTheBundlesAndSkipUnknownMembers) {
  // Errors in nested records come out of the page reader as they are: one item without a price
  // gives "missing field `sparks`", with no page and no position in the message. Numbers are not
  // taken from text, so a price of "5" is refused, nor is text taken from numbers, so a version of
  // 3 is refused. A repeated member is an error even when both values are equal, so the reader
  // does not have to choose one.
  expect_record_cases({
      {"a page without bundles is written with an empty list", "catalog::ItemPage",
       R"({"items":[)" + ITEM + "]}", same(R"({"items":[)" + ITEM + R"(],"nextCursor":null,"bundles":[]})")},
      {"bundles null is refused", "catalog::ItemPage", R"({"items":[],"bundles":null})",
       "err invalid type: null, expected a sequence"},
      {"bundles before items still come last", "catalog::ItemPage",
       R"({"bundles":[)" + BUNDLE + R"(],"nextCursor":"c2","items":[],"x":{"y":[1]}})",
       same(R"({"items":[],"nextCursor":"c2","bundles":[)" + BUNDLE + "]}")},
      {"an item without its optional members writes them as null", "catalog::StoreItem",
       "{" + ITEM_HEAD + "}",
       same("{" + ITEM_HEAD + R"(,"image":null,"offerId":null,"listSparks":null,"saleEndsAt":null})")},
      {"an item lacking its id and name names the id", "catalog::StoreItem",
       R"({"gameId":"g","description":"d","sparks":1})", "err missing field `itemId`"},
      {"the largest price", "catalog::StoreItem",
       R"({"itemId":"i","gameId":"g","name":"n","description":"d","sparks":18446744073709551615})",
       same(
           R"({"itemId":"i","gameId":"g","gameTitle":null,"name":"n","description":"d","sparks":18446744073709551615,"image":null,"offerId":null,"listSparks":null,"saleEndsAt":null})")},
      {"a price given as digits", "catalog::StoreItem",
       R"({"itemId":"i","gameId":"g","name":"n","description":"d","sparks":"5"})",
       "err invalid type: string \"5\", expected u64"},
      {"a page whose one item lacks its price fails whole", "catalog::ItemPage",
       R"({"items":[{"itemId":"i","gameId":"g","name":"n","description":"d"}]})",
       "err missing field `sparks`"},
      {"a bundle needs its list price", "catalog::StoreBundle",
       R"({"key":"b","version":"1","name":"n","description":"d","contents":[],"sparks":1})",
       "err missing field `listSparks`"},
      {"a bundle version given as a number", "catalog::StoreBundle",
       R"({"key":"b","version":3,"name":"n","description":"d","contents":[],"sparks":1,"listSparks":1})",
       "err invalid type: integer `3`, expected a string"},
      {"a member twice, equal both times", "catalog::BundleContent",
       R"({"itemId":"i","name":"n","quantity":1,"quantity":1})", "err duplicate field `quantity`"},
  });
}

// A price of 8 against 10 would be a saving of 20 percent. The 150 is there to show that
// savePercent is read as sent, with no upper limit of 100 and no comparison with the two amounts.
const std::string PRICE_B =
    R"({"playerId":"p","gameId":"g","key":"b","version":"3","priceSparks":8,"itemsSparks":10,"savePercent":150,"ownedItemIds":[],"purchasable":true})";

// These two records have no optional members in the cases here, so an output holds the same
// members as its input apart from unknown ones, which are dropped. The order still comes from the
// record: purchasable given first is written last.
TEST(CommerceRecords, BundlePricesAndOwnedItemsRequireEveryMember) {
  // savePercent is an unsigned 64-bit number, so -5 is refused while 150 passes; the discount of a
  // game price is limited to 8 bits instead. A list of owned ids keeps repeats and order, so code
  // that counts distinct items has to remove repeats itself. One null in the list fails the
  // record, and 1 is not accepted for true.
  expect_record_cases({
      {"a price, its saving unbounded", "auth::items::BundlePrice", PRICE_B, same(PRICE_B)},
      {"purchasable first in, last out", "auth::items::BundlePrice",
       R"({"purchasable":false,"playerId":"p","gameId":"g","key":"b","version":"3","priceSparks":0,"itemsSparks":0,"savePercent":0,"ownedItemIds":["i"],"x":1})",
       same(
           R"({"playerId":"p","gameId":"g","key":"b","version":"3","priceSparks":0,"itemsSparks":0,"savePercent":0,"ownedItemIds":["i"],"purchasable":false})")},
      {"purchasable as a number", "auth::items::BundlePrice",
       R"({"playerId":"p","gameId":"g","key":"b","version":"3","priceSparks":8,"itemsSparks":10,"savePercent":1,"ownedItemIds":[],"purchasable":1})",
       "err invalid type: integer `1`, expected a boolean"},
      {"lacking the player and purchasable names the player", "auth::items::BundlePrice",
       R"({"gameId":"g","key":"b","version":"3","priceSparks":8,"itemsSparks":10,"savePercent":1,"ownedItemIds":[]})",
       "err missing field `playerId`"},
      {"a negative saving", "auth::items::BundlePrice",
       R"({"playerId":"p","gameId":"g","key":"b","version":"3","priceSparks":8,"itemsSparks":10,"savePercent":-5,"ownedItemIds":[],"purchasable":true})",
       "err invalid value: integer `-5`, expected u64"},
      {"owned items, a repeated id kept", "auth::items::OwnedItems",
       R"({"itemIds":["a","a"],"gameId":"g","playerId":"p"})",
       same(R"({"playerId":"p","gameId":"g","itemIds":["a","a"]})")},
      {"owned items holding a null", "auth::items::OwnedItems",
       R"({"playerId":"p","gameId":"g","itemIds":[null]})", "err invalid type: null, expected a string"},
  });
}

// A saved request for a single item. It has no bundle member, and since an empty one is left out
// on writing, the text comes back the same inside a snapshot.
const std::string SAVED_ITEM = R"({"gameId":"g","offerId":"o","expectedSparks":5,"requestId":"r"})";

// The saved request is strict and leaves out what it lacks, while the snapshot around it is
// lenient and writes empty members as null. Strictness does not pass from one to the other: an
// unknown member beside saved is dropped, but one inside it fails the whole snapshot. A new member
// of the saved request is thus refused by a reader that does not know it.
TEST(CommerceRecords, ItemShopActionsAndStateAreStrictWhereTheyAreWritten) {
  // The word version has two types here: review_bundle takes the bundle's version as text, and
  // accept takes the request's version as a number, so each refuses the other's form. The expected
  // price may be missing from review, which then writes null, but not from review_bundle. Two
  // bundle shapes differ as well: the one inside a saved request holds just key and version and
  // refuses more, while the quoted bundle in the snapshot drops an unknown "x".
  expect_record_cases({
      {"read ignores other members and writes only its kind", "auth::items::Action",
       R"({"x":[1],"kind":"read"})", same(R"({"kind":"read"})")},
      {"review without its expected price writes it as null", "auth::items::Action",
       R"({"kind":"review","gameId":"g","offerId":"o"})",
       same(R"({"kind":"review","gameId":"g","offerId":"o","expectedSparks":null})")},
      {"review_bundle with a numeric version", "auth::items::Action",
       R"({"kind":"review_bundle","gameId":"g","key":"b","version":3,"expectedSparks":8})",
       "err invalid type: integer `3`, expected a string"},
      {"review_bundle needs its expected price", "auth::items::Action",
       R"({"kind":"review_bundle","gameId":"g","key":"b","version":"3"})",
       "err missing field `expectedSparks`"},
      {"accept with a string version", "auth::items::Action",
       R"({"kind":"accept","requestId":"r","version":"1"})", "err invalid type: string \"1\", expected u64"},
      {"accept", "auth::items::Action", R"({"version":1,"requestId":"r","kind":"accept"})",
       same(R"({"kind":"accept","requestId":"r","version":1})")},
      {"decline with an extra member names only its own", "auth::items::Action",
       R"({"kind":"decline","requestId":"r","note":1})", "err unknown field `note`, expected `requestId`"},
      {"a capitalised kind", "auth::items::Action", R"({"kind":"Review"})",
       "err unknown variant `Review`, expected one of `read`, `review`, `review_bundle`, `accept`, "
       "`decline`, "
       "`finish`"},
      {"a saved request writes only what it has", "auth::items::Saved", R"({"requestId":"r","gameId":"g"})",
       same(R"({"gameId":"g","requestId":"r"})")},
      {"a saved request with nulls leaves them out", "auth::items::Saved",
       R"({"gameId":"g","offerId":null,"expectedSparks":null,"bundle":null,"requestId":"r"})",
       same(R"({"gameId":"g","requestId":"r"})")},
      {"a saved request with an extra member", "auth::items::Saved",
       R"({"gameId":"g","requestId":"r","note":1})",
       "err unknown field `note`, expected one of `gameId`, `offerId`, `expectedSparks`, `bundle`, "
       "`requestId`"},
      {"a saved bundle with an extra member", "auth::items::Saved",
       R"({"gameId":"g","bundle":{"key":"b","version":"1","x":1},"requestId":"r"})",
       "err unknown field `x`, expected `key` or `version`"},
      {"a state of the player alone writes every member", "auth::items::Snapshot",
       R"({"playerId":"p","x":1})",
       same(R"({"playerId":"p","balance":null,"saved":null,"purchase":null,"bundle":null,"problem":null})")},
      {"a state whose saved request has an extra member fails", "auth::items::Snapshot",
       R"({"playerId":"p","saved":{"gameId":"g","requestId":"r","x":1}})",
       "err unknown field `x`, expected one of `gameId`, `offerId`, `expectedSparks`, `bundle`, `requestId`"},
      {"a state with a quoted bundle", "auth::items::Snapshot",
       R"({"problem":"busy","playerId":"p","saved":)" + SAVED_ITEM +
           R"(,"bundle":{"key":"b","version":"1","name":"Kit","itemsSparks":10,"savePercent":150,"ownedItemIds":[],"x":1}})",
       same(
           R"({"playerId":"p","balance":null,"saved":)" + SAVED_ITEM +
           R"(,"purchase":null,"bundle":{"key":"b","version":"1","name":"Kit","itemsSparks":10,"savePercent":150,"ownedItemIds":[]},"problem":"busy"})")},
      {"a quoted bundle without its saving", "auth::items::QuotedBundle",
       R"({"key":"b","version":"1","name":"Kit","itemsSparks":10,"ownedItemIds":[]})",
       "err missing field `savePercent`"},
      {"a problem differing in case", "auth::items::Problem", R"("Busy")",
       "err unknown variant `Busy`, expected one of `sign_in_required`, `unavailable`, `invalid_response`, "
       "`invalid_request`, `busy`, `storage_unavailable`, `rate_limited`, `forbidden`, `item_changed`, "
       "`price_changed`, `already_owned`, `purchase_pending`"},
  });
}

// Left open without its closing brace, like PURCHASE, so a case can add a purchase or an unknown
// member. Each use has to supply the brace.
const std::string RECEIPT_P =
    R"({"receiptId":"r1","commandId":"c1","operation":"CATALOG_PURCHASE","status":"completed","createdAt":"t")";

// A reply is one flat object whose kind decides which members are read. Members of the other kind
// count as unknown and are dropped, so receipts sent with a refund reply disappear. The kind
// inside an entry of refunds is ordinary data, so "partial" there does not have to be a reply
// kind.
TEST(CommerceRecords, PurchaseHistoryFlattensItsReplyBesideTheKind) {
  // An absent cursor becomes null, while an empty one stays an empty text, so the two remain
  // distinct. An empty purchase is left out of a receipt, but an empty nextCursor is written as
  // null. Quantities in the history are 32 bits wide: 4294967295 passes and 4294967296 does not,
  // although a store bundle's content counts in 64 bits. The refund action refuses a cursor even
  // when it is null. rate_limited, a problem elsewhere in the shop, is unknown here.
  expect_record_cases({
      {"the first page, the cursor written as null", "auth::purchases::Action", R"({"kind":"page"})",
       same(R"({"kind":"page","cursor":null})")},
      {"an empty cursor stays", "auth::purchases::Action", R"({"kind":"page","cursor":""})",
       same(R"({"kind":"page","cursor":""})")},
      {"the tag after the member", "auth::purchases::Action", R"({"commandId":"x","kind":"refund"})",
       same(R"({"kind":"refund","commandId":"x"})")},
      {"a refund with a cursor", "auth::purchases::Action",
       R"({"kind":"refund","commandId":"x","cursor":null})",
       "err unknown field `cursor`, expected `commandId`"},
      {"a refund without its command", "auth::purchases::Action", R"({"kind":"refund"})",
       "err missing field `commandId`"},
      {"a page reply stands beside its kind", "auth::purchases::Reply",
       R"({"kind":"page","playerId":"p","receipts":[]})",
       same(R"({"kind":"page","playerId":"p","receipts":[],"nextCursor":null})")},
      {"a receipt without purchase leaves it out, an extra member dropped", "auth::purchases::Reply",
       R"({"receipts":[)" + RECEIPT_P + R"(,"purchase":null,"note":1}],"playerId":"p","kind":"page"})",
       same(R"({"kind":"page","playerId":"p","receipts":[)" + RECEIPT_P + R"(}],"nextCursor":null})")},
      {"a bundle purchase", "auth::purchases::Receipt",
       R"({"status":"completed","receiptId":"r1","commandId":"c1","operation":"CATALOG_PURCHASE","createdAt":"t","purchase":{"gameName":"G","totalSparks":8,"items":[{"name":"Hat","quantity":4294967295,"sparks":5}],"bundle":{"name":"Kit","itemsSparks":10}}})",
       same(
           RECEIPT_P +
           R"(,"purchase":{"gameName":"G","totalSparks":8,"items":[{"name":"Hat","quantity":4294967295,"sparks":5}],"bundle":{"name":"Kit","itemsSparks":10}}})")},
      {"a quantity beyond 32 bits", "auth::purchases::PurchaseItem",
       R"({"name":"Hat","quantity":4294967296,"sparks":5})",
       "err invalid value: integer `4294967296`, expected u32"},
      {"a refund reply drops receipts; a refund's kind is a plain member", "auth::purchases::Reply",
       R"({"kind":"refund","playerId":"p","commandId":"c","receipts":[],"refunds":[{"kind":"partial","status":"processing","createdAt":"t"}]})",
       same(
           R"({"kind":"refund","playerId":"p","commandId":"c","refunds":[{"kind":"partial","status":"processing","createdAt":"t"}]})")},
      {"a receipt lacking status and date names the status", "auth::purchases::Receipt",
       R"({"receiptId":"r","commandId":"c","operation":"o"})", "err missing field `status`"},
      {"a problem outside the six", "auth::purchases::Problem", R"("rate_limited")",
       "err unknown variant `rate_limited`, expected one of `sign_in_required`, `unavailable`, "
       "`invalid_response`, `invalid_request`, `forbidden`, `not_found`"},
  });
}
