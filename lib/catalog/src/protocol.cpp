// The readers and writers of the domain's kinds with members, compiled here once for every program
// (orlume/protocol/kind.hpp). Only this file includes their definitions.

#include "orlume/catalog/protocol.hpp"

#include "orlume/protocol/kind_codec.hpp"

namespace orlume {

// Each line emits all the members of one kind's codec into this object file. Other files don't see
// the definitions, so a new command or response with members needs its own line here, or a program
// that uses its codec fails to link.
template struct protocol::KindCodec<catalog::command::Catalog>;
template struct protocol::KindCodec<catalog::command::Artwork>;
template struct protocol::KindCodec<catalog::command::GameDetail>;
template struct protocol::KindCodec<catalog::command::GameComments>;
template struct protocol::KindCodec<catalog::command::GameUpdates>;
template struct protocol::KindCodec<catalog::command::GamePage>;
template struct protocol::KindCodec<catalog::command::SavedGames>;
template struct protocol::KindCodec<catalog::command::FrontPage>;
template struct protocol::KindCodec<catalog::command::StoreEvents>;
template struct protocol::KindCodec<catalog::command::Discovery>;
// A response is a different type from the command of the same name, so both need a line.
template struct protocol::KindCodec<catalog::response::Catalog>;
template struct protocol::KindCodec<catalog::response::Artwork>;
template struct protocol::KindCodec<catalog::response::GameDetail>;
template struct protocol::KindCodec<catalog::response::GameComments>;
template struct protocol::KindCodec<catalog::response::GameUpdates>;
template struct protocol::KindCodec<catalog::response::GamePage>;
// The one response here with no command of its name, easy to miss when comparing the two lists.
template struct protocol::KindCodec<catalog::response::GamePageRejected>;
template struct protocol::KindCodec<catalog::response::SavedGames>;
template struct protocol::KindCodec<catalog::response::FrontPage>;
template struct protocol::KindCodec<catalog::response::StoreEvents>;
template struct protocol::KindCodec<catalog::response::Discovery>;

}  // namespace orlume
