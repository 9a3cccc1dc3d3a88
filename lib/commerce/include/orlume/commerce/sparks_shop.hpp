#pragma once
// The sparks shop: packs on sale, the player's balance, and one money order for a pack with its
// payment state and the credit it ends with. Sparks are whole counts; prices are whole minor units
// of the currency beside them. The application never computes with them.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orlume/core/json/codec.hpp"
#include "orlume/core/json/describe.hpp"

namespace orlume::sparks_shop {

struct Pack {
  std::string pack_id;
  std::string display_name;
  std::uint64_t sparks_amount = 0;
  std::string currency;
  std::uint64_t fiat_minor_amount = 0;
};

constexpr auto describe(json::tag<Pack>) {
  return json::record<Pack>(
      "Pack", json::lenient, json::member("packId", &Pack::pack_id),
      json::member("displayName", &Pack::display_name), json::member("sparksAmount", &Pack::sparks_amount),
      json::member("currency", &Pack::currency), json::member("fiatMinorAmount", &Pack::fiat_minor_amount));
}

struct Catalog {
  bool sandbox = false;
  std::vector<Pack> packs;
  bool can_purchase_sparks = false;
  // A reason code from the daemon; empty when buying is not blocked.
  std::string purchase_block_reason{};
};

constexpr auto describe(json::tag<Catalog>) {
  return json::record<Catalog>(
      "Catalog", json::lenient, json::member("sandbox", &Catalog::sandbox),
      json::member("packs", &Catalog::packs),
      json::member("canPurchaseSparks", &Catalog::can_purchase_sparks),
      json::member("purchaseBlockReason", &Catalog::purchase_block_reason, json::defaulted));
}

struct Balance {
  std::uint64_t amount = 0;
  std::uint64_t revision = 0;
};

constexpr auto describe(json::tag<Balance>) {
  return json::record<Balance>("Balance", json::lenient, json::member("amount", &Balance::amount),
                               json::member("revision", &Balance::revision));
}

enum class Status : std::uint8_t { open, paid, expired, recovery_required };

constexpr auto describe(json::tag<Status>) {
  using enum Status;
  return json::enumeration<Status>("Status", json::lenient, json::named(open, "open"),
                                   json::named(paid, "paid"), json::named(expired, "expired"),
                                   json::named(recovery_required, "recovery_required"));
}

struct Receipt {
  std::string receipt_id;
  std::string command_id;
  std::uint64_t sparks_amount = 0;
  std::string credited_at;
};

constexpr auto describe(json::tag<Receipt>) {
  return json::record<Receipt>("Receipt", json::lenient, json::member("receiptId", &Receipt::receipt_id),
                               json::member("commandId", &Receipt::command_id),
                               json::member("sparksAmount", &Receipt::sparks_amount),
                               json::member("creditedAt", &Receipt::credited_at));
}

// Whether the bought sparks have been credited, tagged by "state".
struct Pending {};
struct Credited {
  Receipt receipt;
};

constexpr auto describe(json::tag<Pending>) {
  return json::record<Pending>("Pending", json::strict);
}
constexpr auto describe(json::tag<Credited>) {
  return json::record<Credited>("Credited", json::strict, json::member("receipt", &Credited::receipt));
}

using Fulfillment = std::variant<Pending, Credited>;

constexpr auto describe(json::tag<Fulfillment>) {
  return json::internally_tagged<Fulfillment>("Fulfillment", "state", json::lenient,
                                              json::kind<Pending>("pending"),
                                              json::kind<Credited>("credited"));
}

// The order's own members of a Checkout.
struct Order {
  std::string order_id;
  Status status{};
  std::optional<std::string> checkout_session_id{};
  std::string expires_at;
  // Passed on to the page; the payment view opens only the address of the daemon's reply itself.
  std::optional<std::string> checkout_url{};
  std::optional<Fulfillment> fulfillment{};
  bool complete = false;
};

constexpr auto describe(json::tag<Order>) {
  return json::record<Order>(
      "Checkout", json::lenient, json::member("orderId", &Order::order_id),
      json::member("status", &Order::status),
      json::member("checkoutSessionId", &Order::checkout_session_id, json::left_out_when_absent),
      json::member("expiresAt", &Order::expires_at),
      json::member("checkoutUrl", &Order::checkout_url, json::left_out_when_absent),
      json::member("fulfillment", &Order::fulfillment, json::left_out_when_absent),
      json::member("complete", &Order::complete, json::defaulted));
}

// One money order for a pack: the pack's members and the order's at the same level of one object.
struct Checkout {
  Pack pack;
  Order order;
};

// Settled: expired, or paid and credited.
[[nodiscard]] bool settled(const Checkout& checkout);

}  // namespace orlume::sparks_shop

namespace orlume::json {

// The pack is flattened into the order: the order's members are read (and checked) first, then
// the pack from the members left; any other member is dropped.
template <>
struct Codec<sparks_shop::Checkout> {
  using writes_as = AllOf<sparks_shop::Pack, sparks_shop::Order>;
  static Result<sparks_shop::Checkout, ReadError> read(const Value& value);
  static Value to_value(const sparks_shop::Checkout& checkout);
};

}  // namespace orlume::json
