#pragma once
// Every domain's rows of the command table. Each domain defines its function in its own file beside
// this one, named <domain>_rows; registering a domain is its declaration and its entry in ALL.

#include <array>
#include <span>

#include "../table.hpp"
#include "data_files.hpp"

namespace orlume::stand_in::domains {

std::span<const Row> daemon_rows();
std::span<const Row> account_rows();
std::span<const Row> onboarding_rows();
std::span<const Row> password_rows();
std::span<const Row> library_rows();
std::span<const Row> social_rows();
std::span<const Row> game_checkout_rows();
std::span<const Row> catalog_rows();
std::span<const Row> web_game_rows();
std::span<const Row> sparks_wallet_rows();
std::span<const Row> game_sales_rows();
std::span<const Row> settings_rows();
std::span<const Row> passport_rows();
std::span<const Row> referrals_rows();
std::span<const Row> ideas_rows();
std::span<const Row> mods_rows();
std::span<const Row> private_versions_rows();
std::span<const Row> item_shop_rows();
std::span<const Row> purchase_ledger_rows();
std::span<const Row> assistant_rows();

inline constexpr std::array ALL = {
    &daemon_rows,     &account_rows,          &onboarding_rows, &password_rows,        &library_rows,
    &social_rows,     &game_checkout_rows,    &catalog_rows,    &web_game_rows,        &sparks_wallet_rows,
    &game_sales_rows, &settings_rows,         &passport_rows,   &referrals_rows,       &ideas_rows,
    &mods_rows,       &private_versions_rows, &item_shop_rows,  &purchase_ledger_rows, &assistant_rows};

}  // namespace orlume::stand_in::domains
