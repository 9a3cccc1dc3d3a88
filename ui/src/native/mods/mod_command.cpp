/*
 * Sends a mod action to the daemon as one request and returns the snapshot member of the reply;
 * MOD names the accepted and rejected reply types.
 */
#include "orlume/mods/protocol.hpp"
#include "orlume/native/mods/commands.hpp"

namespace orlume::native::mods {

namespace {

namespace kinds = orlume::mods;

constexpr daemon::Family<kinds::response::Mod, kinds::response::ModRejected> MOD{.otherwise = kUnreachable};

}  // namespace

async::awaitable<Result<kinds::Snapshot, daemon::PageError>> desktop_mod(kinds::Action action) {
  return daemon::request_member(MOD, kinds::command::Mod{.action = std::move(action)},
                                &kinds::response::Mod::snapshot);
}

}  // namespace orlume::native::mods
