// The readers and writers of the mods kinds with members, compiled here once (orlume/protocol/kind.hpp).

#include "orlume/mods/protocol.hpp"

#include "orlume/protocol/kind_codec.hpp"

namespace orlume {

template struct protocol::KindCodec<mods::command::Mod>;
template struct protocol::KindCodec<mods::command::Remix>;
template struct protocol::KindCodec<mods::response::Mod>;
template struct protocol::KindCodec<mods::response::ModRejected>;
template struct protocol::KindCodec<mods::response::Remix>;

}  // namespace orlume
