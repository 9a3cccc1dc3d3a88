/*
 * Pairs each type with a constexpr describe overload that lists its JSON names, from which the
 * json library works. The overloads are found through the type inside json::tag, so each must stay
 * in the namespace of its type. Descriptions nest: a quote holds lines and an optional receipt,
 * and the receipt holds its items. The records are marked strict, the state enum lenient.
 */
#pragma once
// A purchase of store items paid in sparks: the daemon's quote, its lines, where it stands and the
// receipt it ends with. The application reads them out of replies and writes them on unchanged;
// no amount is ever checked or added up here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlume/core/json/describe.hpp"

namespace orlume::checkout {

// The wire carries the names given in describe, not these numbers. The first enumerator is also
// what a value-initialised state holds, so reordering changes that default.
enum class CheckoutState : std::uint8_t {
  awaiting_approval,
  pending,
  purchased,
  rejected,
  declined,
  expired,
  manual_review,
};

// The list is written by hand, so a new enumerator also needs an entry here to have a wire name.
constexpr auto describe(json::tag<CheckoutState>) {
  using enum CheckoutState;
  return json::enumeration<CheckoutState>(
      "CheckoutState", json::lenient, json::named(awaiting_approval, "awaiting_approval"),
      json::named(pending, "pending"), json::named(purchased, "purchased"), json::named(rejected, "rejected"),
      json::named(declined, "declined"), json::named(expired, "expired"),
      json::named(manual_review, "manual_review"));
}

struct QuotedCheckoutLine {
  std::string offer_id;
  std::string item_id;
  std::string name;
  std::uint64_t quantity = 0;
  std::uint64_t unit_sparks = 0;
  std::uint64_t line_sparks = 0;
};

// Binds wire names to fields by pointer to member. Renaming a field leaves the JSON as it is,
// while changing a string here changes the format.
constexpr auto describe(json::tag<QuotedCheckoutLine>) {
  using L = QuotedCheckoutLine;
  return json::record<L>("QuotedCheckoutLine", json::strict, json::member("offerId", &L::offer_id),
                         json::member("itemId", &L::item_id), json::member("name", &L::name),
                         json::member("quantity", &L::quantity), json::member("unitSparks", &L::unit_sparks),
                         json::member("lineSparks", &L::line_sparks));
}

struct CheckoutReceiptItem {
  std::string offer_id;
  // One offer can bring several owned items, hence a list for each offer.
  std::vector<std::string> owned_item_ids;
};

constexpr auto describe(json::tag<CheckoutReceiptItem>) {
  return json::record<CheckoutReceiptItem>(
      "CheckoutReceiptItem", json::strict, json::member("offerId", &CheckoutReceiptItem::offer_id),
      json::member("ownedItemIds", &CheckoutReceiptItem::owned_item_ids));
}

struct CheckoutHttpReceipt {
  std::string receipt_id;
  // Kept as text, like expires_at in the quote, so the daemon's exact spelling survives being
  // written on.
  std::string completed_at;
  std::uint64_t total_sparks = 0;
  std::vector<CheckoutReceiptItem> items;
};

constexpr auto describe(json::tag<CheckoutHttpReceipt>) {
  using R = CheckoutHttpReceipt;
  return json::record<R>("CheckoutHttpReceipt", json::strict, json::member("receiptId", &R::receipt_id),
                         json::member("completedAt", &R::completed_at),
                         json::member("totalSparks", &R::total_sparks), json::member("items", &R::items));
}

struct CheckoutQuote {
  std::string request_id;
  std::string game_id;
  std::string game_name;
  std::uint64_t version = 0;
  // Value-initialised to awaiting_approval until a reply fills it.
  CheckoutState state{};
  std::string expires_at;
  std::vector<QuotedCheckoutLine> lines;
  std::uint64_t total_sparks = 0;
  // Separate from state: nothing here ties a receipt to purchased, so test the optional before
  // using it.
  std::optional<CheckoutHttpReceipt> receipt{};
  std::optional<std::string> error_code{};
};

// The two optional members are marked left_out_when_absent, unlike those of the in-game prompt,
// which are marked absent_as_null. The choice is part of the wire format.
constexpr auto describe(json::tag<CheckoutQuote>) {
  using Q = CheckoutQuote;
  return json::record<Q>("CheckoutQuote", json::strict, json::member("requestId", &Q::request_id),
                         json::member("gameId", &Q::game_id), json::member("gameName", &Q::game_name),
                         json::member("version", &Q::version), json::member("state", &Q::state),
                         json::member("expiresAt", &Q::expires_at), json::member("lines", &Q::lines),
                         json::member("totalSparks", &Q::total_sparks),
                         json::member("receipt", &Q::receipt, json::left_out_when_absent),
                         json::member("errorCode", &Q::error_code, json::left_out_when_absent));
}

}  // namespace orlume::checkout
