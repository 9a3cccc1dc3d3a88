// The readers and writers of the domain's kinds with members, compiled here once for every program
// (orlume/protocol/kind.hpp). Only this file includes their definitions.

#include "orlume/assistant/protocol.hpp"

#include "orlume/protocol/kind_codec.hpp"

namespace orlume {

template struct protocol::KindCodec<assistant::command::Assistant>;
template struct protocol::KindCodec<assistant::command::AssistantTurn>;
template struct protocol::KindCodec<assistant::response::Assistant>;
template struct protocol::KindCodec<assistant::response::AssistantEvent>;
template struct protocol::KindCodec<assistant::response::AssistantRejected>;

}  // namespace orlume
