#pragma once
// The page takes the in-app link that waits for it, and asks for a game's website page.

#include <optional>
#include <string>
#include <string_view>

#include "orlume/core/result.hpp"
#include "orlume/link/link.hpp"
#include "orlume/native/kit/desktop.hpp"

namespace orlume::native {

// What a game page that cannot be put in a URL answers.
inline constexpr std::string_view NO_GAME_PAGE = "This game page isn\u2019t available";

// Takes the pending link out, leaving none.
std::optional<link::Link> desktop_take_link(Desktop& desktop);

// The production website's page of a game (without the comments anchor), or NO_GAME_PAGE for a
// slug that is not put in a URL.
Result<std::string, std::string> desktop_game_link(std::string game);

}  // namespace orlume::native
