#pragma once
// Buying a game with money: what it costs, one purchase with its hosted checkout page, and where
// that purchase stands. Amounts are whole minor units of the currency beside them; the
// application never computes with them.

#include <cstdint>
#include <optional>
#include <string>

#include "orlume/core/json/describe.hpp"

namespace orlume::game_purchase {

struct Price {
  std::string currency;
  std::uint64_t base_minor = 0;
  std::uint64_t final_minor = 0;
  std::uint8_t discount_percent = 0;
  // The daemon's timestamp text, never parsed here.
  std::optional<std::string> deal_ends_at{};
  bool purchasable = false;
};

constexpr auto describe(json::tag<Price>) {
  return json::record<Price>("Price", json::lenient, json::member("currency", &Price::currency),
                             json::member("baseMinor", &Price::base_minor),
                             json::member("finalMinor", &Price::final_minor),
                             json::member("discountPercent", &Price::discount_percent),
                             json::member("dealEndsAt", &Price::deal_ends_at, json::absent_as_null),
                             json::member("purchasable", &Price::purchasable));
}

enum class Status : std::uint8_t { pending, paid, expired };

constexpr auto describe(json::tag<Status>) {
  return json::enumeration<Status>("Status", json::lenient, json::named(Status::pending, "pending"),
                                   json::named(Status::paid, "paid"),
                                   json::named(Status::expired, "expired"));
}

struct Purchase {
  // The payment session's order id.
  std::string purchase_id;
  std::string game_id;
  Status state{};
  std::string currency;
  std::uint64_t amount_minor = 0;
  std::optional<std::string> checkout_url{};
  std::optional<std::string> checkout_expires_at{};
};

constexpr auto describe(json::tag<Purchase>) {
  return json::record<Purchase>(
      "Purchase", json::lenient, json::member("purchaseId", &Purchase::purchase_id),
      json::member("gameId", &Purchase::game_id), json::member("state", &Purchase::state),
      json::member("currency", &Purchase::currency), json::member("amountMinor", &Purchase::amount_minor),
      json::member("checkoutUrl", &Purchase::checkout_url, json::left_out_when_absent),
      json::member("checkoutExpiresAt", &Purchase::checkout_expires_at, json::left_out_when_absent));
}

}  // namespace orlume::game_purchase
