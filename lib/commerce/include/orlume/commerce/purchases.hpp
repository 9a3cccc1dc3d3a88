/*
 * Carries two questions and their answers: a page of receipts, and the refund entries of one
 * purchase. Action and Reply are variants tagged by "kind" with the same texts, "page" and
 * "refund". To walk the history, the next_cursor of one Page goes into the cursor of the next
 * PageAsked; to look up refunds, a receipt's command_id goes into RefundAsked. Requests are
 * strict, while the answer records are lenient.
 */
#pragma once
// A player's purchase history and the refund state of one purchase. Ids, cursors, free texts and
// amounts pass through unchanged; the page gives the operation and status codes their words.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orlume/core/json/describe.hpp"

namespace orlume::auth::purchases {

// ---- what the page asks ----

struct PageAsked {
  std::optional<std::string> cursor{};  // none for the first page
};
// Keyed by the receipt's command_id; its receipt_id is a different value and does not belong here.
struct RefundAsked {
  std::string command_id;
};

constexpr auto describe(json::tag<PageAsked>) {
  // The first page is asked for with an explicit null: {"kind":"page","cursor":null}. The record's
  // name keeps it apart from the answer's Page.
  return json::record<PageAsked>("Action::Page", json::strict,
                                 json::member("cursor", &PageAsked::cursor, json::absent_as_null));
}
constexpr auto describe(json::tag<RefundAsked>) {
  return json::record<RefundAsked>("Action::Refund", json::strict,
                                   json::member("commandId", &RefundAsked::command_id));
}

using Action = std::variant<PageAsked, RefundAsked>;

constexpr auto describe(json::tag<Action>) {
  // The tag is read before the members are checked against a record, so "commandId" is allowed
  // with "refund" but not with "page".
  return json::internally_tagged<Action>("Action", "kind", json::Options{}, json::kind<PageAsked>("page"),
                                         json::kind<RefundAsked>("refund"));
}

// ---- what the daemon answers ----

struct PurchaseItem {
  std::string name;
  std::uint32_t quantity = 0;
  std::uint64_t sparks = 0;
};

constexpr auto describe(json::tag<PurchaseItem>) {
  return json::record<PurchaseItem>("PurchaseItem", json::lenient, json::member("name", &PurchaseItem::name),
                                    json::member("quantity", &PurchaseItem::quantity),
                                    json::member("sparks", &PurchaseItem::sparks));
}

struct PurchaseBundle {
  std::string name;
  std::uint64_t items_sparks = 0;  // the bundle's items at their own prices
};

constexpr auto describe(json::tag<PurchaseBundle>) {
  return json::record<PurchaseBundle>("PurchaseBundle", json::lenient,
                                      json::member("name", &PurchaseBundle::name),
                                      json::member("itemsSparks", &PurchaseBundle::items_sparks));
}

struct Purchase {
  std::string game_name;
  std::uint64_t total_sparks = 0;
  // Filled independently of bundle, so a purchase can list its items and also name the bundle they
  // came in.
  std::vector<PurchaseItem> items{};
  std::optional<PurchaseBundle> bundle{};
};

constexpr auto describe(json::tag<Purchase>) {
  // The bundle is left out when there is none, so a reader must not expect a null there.
  return json::record<Purchase>("Purchase", json::lenient, json::member("gameName", &Purchase::game_name),
                                json::member("totalSparks", &Purchase::total_sparks),
                                json::member("items", &Purchase::items),
                                json::member("bundle", &Purchase::bundle, json::left_out_when_absent));
}

struct Receipt {
  std::string receipt_id;
  std::string command_id;  // the key of a refund request
  // Operation and status are kept as texts and not as enums, so a code unknown to this application
  // still reaches the page.
  std::string operation;
  std::string status;
  std::string created_at;
  // Empty for a receipt that comes without purchase details; check it before using the game name
  // or total.
  std::optional<Purchase> purchase{};
};

constexpr auto describe(json::tag<Receipt>) {
  return json::record<Receipt>(
      "Receipt", json::lenient, json::member("receiptId", &Receipt::receipt_id),
      json::member("commandId", &Receipt::command_id), json::member("operation", &Receipt::operation),
      json::member("status", &Receipt::status), json::member("createdAt", &Receipt::created_at),
      json::member("purchase", &Receipt::purchase, json::left_out_when_absent));
}

struct Page {
  std::string player_id;
  std::vector<Receipt> receipts{};
  std::optional<std::string> next_cursor{};  // none on the last page
};

constexpr auto describe(json::tag<Page>) {
  // Two different ends: an empty receipts list is just a page without entries, while a null
  // nextCursor is what says there are no more pages.
  return json::record<Page>("Page", json::lenient, json::member("playerId", &Page::player_id),
                            json::member("receipts", &Page::receipts),
                            json::member("nextCursor", &Page::next_cursor, json::absent_as_null));
}

// One refund entry; its "kind" is a plain member, not a tag.
struct Refund {
  std::string kind;
  std::string status;
  std::string created_at;
};

constexpr auto describe(json::tag<Refund>) {
  return json::record<Refund>("Refund", json::lenient, json::member("kind", &Refund::kind),
                              json::member("status", &Refund::status),
                              json::member("createdAt", &Refund::created_at));
}

struct RefundStatus {
  std::string player_id;
  std::string command_id;
  // An empty list means that no refund entry is recorded for the command, which is an answer and
  // not a problem.
  std::vector<Refund> refunds{};
};

constexpr auto describe(json::tag<RefundStatus>) {
  return json::record<RefundStatus>(
      "RefundStatus", json::lenient, json::member("playerId", &RefundStatus::player_id),
      json::member("commandId", &RefundStatus::command_id), json::member("refunds", &RefundStatus::refunds));
}

// The record's members stand beside "kind".
using Reply = std::variant<Page, RefundStatus>;

constexpr auto describe(json::tag<Reply>) {
  // A purchase without refunds reads from
  // {"kind":"refund","playerId":"p1","commandId":"c1","refunds":[]}. Each Refund has a "kind" too,
  // but it is nested in the list and does not clash with this tag.
  return json::internally_tagged<Reply>("Reply", "kind", json::Options{}, json::kind<Page>("page"),
                                        json::kind<RefundStatus>("refund"));
}

// Separate from the item shop's and the wallet's enums of the same name; the code sets differ, so
// a value of one cannot be cast to another.
enum class Problem : std::uint8_t {
  sign_in_required,
  unavailable,
  invalid_response,
  invalid_request,
  forbidden,
  not_found,
};

constexpr auto describe(json::tag<Problem>) {
  using enum Problem;
  // Codes are matched by text, so enumerators may be reordered freely as long as each keeps its
  // name here.
  return json::enumeration<Problem>(
      "Problem", json::lenient, json::named(sign_in_required, "sign_in_required"),
      json::named(unavailable, "unavailable"), json::named(invalid_response, "invalid_response"),
      json::named(invalid_request, "invalid_request"), json::named(forbidden, "forbidden"),
      json::named(not_found, "not_found"));
}

}  // namespace orlume::auth::purchases
