/*
 * Enters the domain's record types into a table under text names, so that code holding just a name
 * and a JSON text can reach the right reader and writer. The headers above supply the complete
 * types and their JSON descriptions, which the typed add calls need at compile time. Nothing here
 * reads or keeps a record; the caller owns the table and gets its entries added in one chain of
 * calls.
 */
#include "orlume/commerce/records.hpp"

#include "orlume/commerce/checkout_quote.hpp"
#include "orlume/commerce/game_checkout.hpp"
#include "orlume/commerce/game_purchase.hpp"
#include "orlume/commerce/game_sales.hpp"
#include "orlume/commerce/items.hpp"
#include "orlume/commerce/purchases.hpp"
#include "orlume/commerce/sparks.hpp"
#include "orlume/commerce/sparks_shop.hpp"
#include "orlume/commerce/store_listing.hpp"
#include "orlume/core/json/record.hpp"

namespace orlume::commerce {

// Changes the caller's table in place and returns nothing. A new record type needs both its header
// above and an entry in the chain; without the entry, looking it up by name has nothing to find.
void register_records(json::RecordTable& table) {
  // The name is given by hand next to the type, and the compiler does not compare the two, so a
  // renamed type needs its text changed as well. The namespace is part of the name because the
  // last part repeats: Action and Problem each occur in five namespaces here. Nested types such as
  // checkout::QuotedCheckoutLine have entries of their own, so one can be read without the record
  // around it.
  table.add<checkout::CheckoutQuote>("checkout::CheckoutQuote")
      .add<checkout::QuotedCheckoutLine>("checkout::QuotedCheckoutLine")
      .add<checkout::CheckoutState>("checkout::CheckoutState")
      .add<checkout::CheckoutHttpReceipt>("checkout::CheckoutHttpReceipt")
      .add<checkout::CheckoutReceiptItem>("checkout::CheckoutReceiptItem")
      .add<game_purchase::Price>("game_purchase::Price")
      .add<game_purchase::Purchase>("game_purchase::Purchase")
      .add<game_purchase::Status>("game_purchase::Status")
      .add<sparks_shop::Pack>("sparks_shop::Pack")
      .add<sparks_shop::Order>("sparks_shop::Order")
      .add<sparks_shop::Catalog>("sparks_shop::Catalog")
      .add<sparks_shop::Balance>("sparks_shop::Balance")
      .add<sparks_shop::Checkout>("sparks_shop::Checkout")
      .add<sparks_shop::Status>("sparks_shop::Status")
      .add<sparks_shop::Fulfillment>("sparks_shop::Fulfillment")
      .add<sparks_shop::Receipt>("sparks_shop::Receipt")
      .add<auth::game_sales::Action>("auth::game_sales::Action")
      .add<auth::game_sales::Snapshot>("auth::game_sales::Snapshot")
      .add<auth::game_sales::Problem>("auth::game_sales::Problem")
      .add<auth::sparks::Action>("auth::sparks::Action")
      .add<auth::sparks::Snapshot>("auth::sparks::Snapshot")
      .add<auth::sparks::Problem>("auth::sparks::Problem")
      .add<auth::game_checkout::Snapshot>("auth::game_checkout::Snapshot")
      .add<auth::game_checkout::Prompt>("auth::game_checkout::Prompt")
      .add<auth::game_checkout::Line>("auth::game_checkout::Line")
      .add<auth::game_checkout::Action>("auth::game_checkout::Action")
      .add<auth::game_checkout::Problem>("auth::game_checkout::Problem")
      .add<catalog::StoreItem>("catalog::StoreItem")
      .add<catalog::StoreBundle>("catalog::StoreBundle")
      .add<catalog::BundleContent>("catalog::BundleContent")
      .add<catalog::ItemPage>("catalog::ItemPage")
      .add<auth::items::BundlePrice>("auth::items::BundlePrice")
      .add<auth::items::OwnedItems>("auth::items::OwnedItems")
      .add<auth::items::Action>("auth::items::Action")
      .add<auth::items::Snapshot>("auth::items::Snapshot")
      .add<auth::items::QuotedBundle>("auth::items::QuotedBundle")
      .add<auth::items::Saved>("auth::items::Saved")
      .add<auth::items::BundleSelection>("auth::items::BundleSelection")
      .add<auth::items::Problem>("auth::items::Problem")
      .add<auth::purchases::Action>("auth::purchases::Action")
      .add<auth::purchases::Reply>("auth::purchases::Reply")
      .add<auth::purchases::Page>("auth::purchases::Page")
      .add<auth::purchases::Receipt>("auth::purchases::Receipt")
      .add<auth::purchases::Purchase>("auth::purchases::Purchase")
      .add<auth::purchases::PurchaseItem>("auth::purchases::PurchaseItem")
      .add<auth::purchases::PurchaseBundle>("auth::purchases::PurchaseBundle")
      .add<auth::purchases::RefundStatus>("auth::purchases::RefundStatus")
      .add<auth::purchases::Refund>("auth::purchases::Refund")
      .add<auth::purchases::Problem>("auth::purchases::Problem");
}

}  // namespace orlume::commerce
