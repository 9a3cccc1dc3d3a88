#pragma once
// Whether an address is a hosted checkout page of the payment provider that the payment view may
// show: one fixed origin, two path shapes, a live or test session id, an optional fragment. A pure
// test of the bytes: nothing is parsed, decoded or fetched.

#include <string_view>

namespace orlume::sparks_purchase {

[[nodiscard]] bool valid_stripe_checkout_url(std::string_view url) noexcept;

}  // namespace orlume::sparks_purchase
