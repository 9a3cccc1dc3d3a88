// The readers and writers of the domain's kinds with members, compiled here once for every program
// (orlume/protocol/kind.hpp). Only this file includes their definitions.

#include "orlume/commerce/protocol.hpp"

#include "orlume/protocol/kind_codec.hpp"

namespace orlume {

// Each line makes the compiler emit the members of one codec here, so a program that uses a kind
// left out of this list would not link. A type may be listed once in the whole program. The lines
// stand in namespace orlume because an explicit instantiation has to appear in a namespace that
// encloses its template.
template struct protocol::KindCodec<commerce::command::Sparks>;
template struct protocol::KindCodec<commerce::command::GamePurchase>;
template struct protocol::KindCodec<commerce::command::ItemPurchase>;
template struct protocol::KindCodec<commerce::command::BundlePrice>;
template struct protocol::KindCodec<commerce::command::OwnedItems>;
template struct protocol::KindCodec<commerce::command::StoreItems>;
template struct protocol::KindCodec<commerce::command::Purchases>;
template struct protocol::KindCodec<commerce::command::GameCheckout>;
// Commands and responses of the same name are separate types, so both need a line. Five of the
// responses also have a separate rejected kind with a codec of its own.
template struct protocol::KindCodec<commerce::response::GamePurchase>;
template struct protocol::KindCodec<commerce::response::GamePurchaseRejected>;
template struct protocol::KindCodec<commerce::response::ItemPurchase>;
template struct protocol::KindCodec<commerce::response::ItemPurchaseRejected>;
template struct protocol::KindCodec<commerce::response::BundlePrice>;
template struct protocol::KindCodec<commerce::response::OwnedItems>;
template struct protocol::KindCodec<commerce::response::Sparks>;
template struct protocol::KindCodec<commerce::response::SparksRejected>;
template struct protocol::KindCodec<commerce::response::StoreItems>;
template struct protocol::KindCodec<commerce::response::Purchases>;
template struct protocol::KindCodec<commerce::response::PurchasesRejected>;
template struct protocol::KindCodec<commerce::response::GameCheckout>;
template struct protocol::KindCodec<commerce::response::GameCheckoutRejected>;

}  // namespace orlume
