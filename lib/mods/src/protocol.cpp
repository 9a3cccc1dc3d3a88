// The readers and writers of the domain's kinds with members, compiled here once for every program
// (orlume/protocol/kind.hpp). Only this file includes their definitions.

#include "orlume/mods/protocol.hpp"

#include "orlume/protocol/kind_codec.hpp"

namespace orlume {

template struct protocol::KindCodec<mods::command::Mod>;
template struct protocol::KindCodec<mods::command::Remix>;
template struct protocol::KindCodec<mods::response::Mod>;
template struct protocol::KindCodec<mods::response::ModRejected>;
template struct protocol::KindCodec<mods::response::Remix>;

}  // namespace orlume
