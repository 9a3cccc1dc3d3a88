#pragma once
// The store purchase records by name, for tools that read any record (`orlume-probe record
// sparks_shop::Checkout`).

#include "orlume/core/json/registry.hpp"

namespace orlume::commerce {

// Adds the checkout quote, game purchase, sparks shop, game sales, sparks wallet, store listing,
// item shop and purchase history records.
void register_records(json::RecordTable& table);

}  // namespace orlume::commerce
