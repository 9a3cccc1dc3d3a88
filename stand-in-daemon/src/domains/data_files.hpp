#pragma once
// The demo data files, each the seed of one domain of the world (data/<name>.json). Every row and
// every handler reaching another domain's state names its file by one of these.

#include <string_view>

namespace orlume::stand_in::domains {

inline constexpr std::string_view ACCOUNT_DATA = "account.json";
inline constexpr std::string_view CATALOG_DATA = "catalog.json";    // also the ideas board's seed
inline constexpr std::string_view COMMERCE_DATA = "commerce.json";  // the sparks wallet and game sales
inline constexpr std::string_view GAME_CHECKOUT_DATA = "game_checkout.json";
inline constexpr std::string_view LIBRARY_DATA = "library.json";
inline constexpr std::string_view ONBOARDING_DATA = "onboarding.json";
inline constexpr std::string_view PASSPORT_DATA = "passport.json";
inline constexpr std::string_view REFERRALS_DATA = "referrals.json";
inline constexpr std::string_view SETTINGS_DATA = "settings.json";
inline constexpr std::string_view SHOP_DATA = "shop.json";  // the item shop and purchase ledger
inline constexpr std::string_view SOCIAL_DATA = "social.json";

}  // namespace orlume::stand_in::domains
