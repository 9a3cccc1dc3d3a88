// The readers and writers of the assistant kinds with members, compiled here once (orlume/protocol/kind.hpp).

#include "orlume/assistant/protocol.hpp"

#include "orlume/protocol/kind_codec.hpp"

namespace orlume {

template struct protocol::KindCodec<assistant::command::Assistant>;
template struct protocol::KindCodec<assistant::command::AssistantTurn>;
template struct protocol::KindCodec<assistant::response::Assistant>;
template struct protocol::KindCodec<assistant::response::AssistantEvent>;
template struct protocol::KindCodec<assistant::response::AssistantRejected>;

}  // namespace orlume
