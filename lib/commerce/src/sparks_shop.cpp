/*
 * Tells when a sparks order needs no more work, and converts a checkout to and from JSON. In JSON
 * the pack and the order share one flat object, while in memory they are two structs.
 */
#include "orlume/commerce/sparks_shop.hpp"

#include "orlume/core/json/record.hpp"

namespace orlume::sparks_shop {

bool settled(const Checkout& checkout) {
  const Order& order = checkout.order;
  // An expired order is settled whatever its fulfilment says.
  if (order.status == Status::expired) return true;
  // Payment alone does not settle an order: one that is paid while its fulfilment is absent or
  // still pending gives false. The optional is tested before it is dereferenced.
  return order.status == Status::paid && order.fulfillment &&
         std::holds_alternative<Credited>(*order.fulfillment);
}

}  // namespace orlume::sparks_shop

namespace orlume::json {

Result<sparks_shop::Checkout, ReadError> Codec<sparks_shop::Checkout>::read(const Value& value) {
  if (!value.is_object()) return fail(error::invalid_type(value, "struct Checkout"));
  // Each reader skips the other's members, so the order's missing members are named first.
  sparks_shop::Order order = ORLUME_TRY(json::read<sparks_shop::Order>(value));
  // Reads the same object a second time, so a repeated packId, which the order reader skipped, is
  // caught here.
  sparks_shop::Pack pack = ORLUME_TRY(json::read<sparks_shop::Pack>(value));
  return sparks_shop::Checkout{std::move(pack), std::move(order)};
}

Value Codec<sparks_shop::Checkout>::to_value(const sparks_shop::Checkout& checkout) {
  Value out = json::to_value(checkout.pack);
  Value order = json::to_value(checkout.order);
  // Appending puts the pack's members first and the order's after them. The two sets of names must
  // not overlap, or the object would hold a name twice.
  for (Member& member : order.as_object()) out.as_object().push_back(std::move(member));
  return out;
}

}  // namespace orlume::json
