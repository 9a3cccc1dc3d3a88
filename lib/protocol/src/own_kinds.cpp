// The readers and writers of the protocol's own reply kinds, compiled here once
// (orlume/protocol/kind.hpp). No other file of this library includes their definitions, which would
// compile every kind's reader again.

#include "orlume/protocol/kind_codec.hpp"
#include "orlume/protocol/response.hpp"

namespace orlume {

template struct protocol::KindCodec<protocol::response::Ready>;
template struct protocol::KindCodec<protocol::response::Stopping>;
template struct protocol::KindCodec<protocol::response::Rejected>;

}  // namespace orlume
