#pragma once
// The website path of a game's page.

#include <string>
#include <string_view>

namespace orlume::environment::detail {

// "/games/" and the slug with every ":" written as "%3A".
std::string game_path(std::string_view slug);

}  // namespace orlume::environment::detail
