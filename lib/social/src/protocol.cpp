// The readers and writers of the domain's kinds with members, compiled here once for every program
// (orlume/protocol/kind.hpp). Only this file includes their definitions.

#include "orlume/social/protocol.hpp"

#include "orlume/protocol/kind_codec.hpp"

namespace orlume {

template struct protocol::KindCodec<social::command::Social>;
template struct protocol::KindCodec<social::response::Social>;
template struct protocol::KindCodec<social::response::SocialReply>;
template struct protocol::KindCodec<social::response::SocialRejected>;

}  // namespace orlume
