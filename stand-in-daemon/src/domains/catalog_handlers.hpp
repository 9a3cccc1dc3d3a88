#pragma once
// The store's handlers, one file per part of the store; catalog.cpp lists their rows.

#include "../table.hpp"

namespace orlume::stand_in::domains {

// catalog_artwork.cpp
Reply artwork(const catalog::command::Artwork& asked, Visit& visit);
// game_details.cpp
Reply game_detail(const catalog::command::GameDetail& asked, Visit& visit);
Reply game_comments(const catalog::command::GameComments& asked, Visit& visit);
Reply game_updates(const catalog::command::GameUpdates& asked, Visit& visit);
// game_marks.cpp
Reply game_page(const catalog::command::GamePage& asked, Visit& visit);
Reply saved_games(const catalog::command::SavedGames& asked, Visit& visit);
Reply discovery(const catalog::command::Discovery& asked, Visit& visit);
// front_page.cpp
Reply front_page(Visit& visit);
Reply store_events(Visit&);
// remix_grant.cpp
Reply remix(const mods::command::Remix& asked, Visit& visit);

}  // namespace orlume::stand_in::domains
