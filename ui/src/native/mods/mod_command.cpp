#include "orlume/mods/protocol.hpp"
#include "orlume/native/mods/commands.hpp"

namespace orlume::native::mods {

namespace {

namespace kinds = orlume::mods;

constexpr daemon::Family<kinds::response::Mod, kinds::response::ModRejected> MOD{
    .otherwise = kUnreachable, .without_directory = "Application directory unavailable"};

}  // namespace

async::awaitable<Result<kinds::Snapshot, daemon::PageError>> desktop_mod(kinds::Action action) {
  auto asking = daemon::request(MOD, kinds::command::Mod{.action = std::move(action)});
  auto reply = co_await std::move(asking);
  if (!reply) co_return fail(std::move(reply).error());
  co_return std::move(reply->snapshot);
}

}  // namespace orlume::native::mods
