// The readers and writers of the social kinds with members, compiled here once (orlume/protocol/kind.hpp).

#include "orlume/social/protocol.hpp"

#include "orlume/protocol/kind_codec.hpp"

namespace orlume {

template struct protocol::KindCodec<social::command::Social>;
template struct protocol::KindCodec<social::response::Social>;
template struct protocol::KindCodec<social::response::SocialReply>;
template struct protocol::KindCodec<social::response::SocialRejected>;

}  // namespace orlume
