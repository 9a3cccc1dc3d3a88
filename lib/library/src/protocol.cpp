// The readers and writers of the domain's kinds with members, compiled here once for every program
// (orlume/protocol/kind.hpp). Only this file includes their definitions.

#include "orlume/library/protocol.hpp"

#include "orlume/protocol/kind_codec.hpp"

namespace orlume {

template struct protocol::KindCodec<library::command::LibraryManage>;
template struct protocol::KindCodec<library::command::Install>;
template struct protocol::KindCodec<library::command::Download>;
template struct protocol::KindCodec<library::command::PrivateVersionRedeem>;
template struct protocol::KindCodec<library::command::PrivateInstall>;
template struct protocol::KindCodec<library::command::PrivateDownload>;
template struct protocol::KindCodec<library::command::WebGame>;
template struct protocol::KindCodec<library::response::PrivateVersion>;
template struct protocol::KindCodec<library::response::PrivateVersionRejected>;
template struct protocol::KindCodec<library::response::Library>;
template struct protocol::KindCodec<library::response::InstallRejected>;
template struct protocol::KindCodec<library::response::WebGame>;

}  // namespace orlume
