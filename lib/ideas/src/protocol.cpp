// The readers and writers of the domain's kinds with members, compiled here once for every program
// (orlume/protocol/kind.hpp). Only this file includes their definitions.

#include "orlume/ideas/protocol.hpp"

#include "orlume/protocol/kind_codec.hpp"

namespace orlume {

template struct protocol::KindCodec<ideas::command::Ideas>;
template struct protocol::KindCodec<ideas::command::Idea>;
template struct protocol::KindCodec<ideas::command::IdeaBoard>;
template struct protocol::KindCodec<ideas::response::Ideas>;
template struct protocol::KindCodec<ideas::response::Idea>;
template struct protocol::KindCodec<ideas::response::IdeaRejected>;
template struct protocol::KindCodec<ideas::response::IdeaBoard>;

}  // namespace orlume
