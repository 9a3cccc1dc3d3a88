#pragma once
// Every domain's rows of the command table. Each domain defines its function in its own file beside
// this one; registering a domain is its declaration and its entry in ALL.

#include <array>
#include <span>

#include "../table.hpp"

namespace orlume::stand_in::domains {

std::span<const Row> daemon();
std::span<const Row> account();
std::span<const Row> onboarding_rows();
std::span<const Row> password_rows();
std::span<const Row> library();
std::span<const Row> social();
std::span<const Row> game_checkout();
std::span<const Row> catalog();
std::span<const Row> web_game();
std::span<const Row> sparks_wallet();
std::span<const Row> game_sales();
std::span<const Row> settings_rows();
std::span<const Row> passport_rows();
std::span<const Row> referrals_rows();
std::span<const Row> ideas();
std::span<const Row> mods();
std::span<const Row> private_versions();
std::span<const Row> item_shop();
std::span<const Row> purchase_ledger();
std::span<const Row> assistant();

inline constexpr std::array ALL = {&daemon,   &account,       &onboarding_rows, &password_rows,
                                   &library,  &social,        &game_checkout,   &catalog,
                                   &web_game, &sparks_wallet, &game_sales,
                                   &settings_rows, &passport_rows, &referrals_rows, &ideas,
                                   &mods,     &private_versions, &item_shop, &purchase_ledger,
                                   &assistant};

}  // namespace orlume::stand_in::domains
