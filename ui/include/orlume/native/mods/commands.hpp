#pragma once
// desktop_mod: the page's action on the QuillMere installer, forwarded to the daemon. The answer is
// the installer's state as the daemon reports it, the daemon's refusal message unchanged, or one
// sentence for every other failure.

#include "orlume/core/async/asio.hpp"
#include "orlume/core/result.hpp"
#include "orlume/mods/records.hpp"
#include "orlume/native/daemon/request.hpp"

namespace orlume::native::mods {

inline constexpr std::string_view kUnreachable = "QuillMere could not be reached. Try again.";

async::awaitable<Result<orlume::mods::Snapshot, daemon::PageError>> desktop_mod(orlume::mods::Action action);

}  // namespace orlume::native::mods
