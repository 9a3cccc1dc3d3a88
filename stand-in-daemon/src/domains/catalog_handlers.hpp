#pragma once
// The store's handlers, one file per part of the store; catalog.cpp lists their rows.

#include "../table.hpp"

namespace orlume::stand_in::domains {

// catalog_artwork.cpp
Reply artwork(const protocol::Command& command, Visit& visit);
// game_details.cpp
Reply game_detail(const protocol::Command& command, Visit& visit);
Reply game_comments(const protocol::Command& command, Visit& visit);
Reply game_updates(const protocol::Command& command, Visit& visit);
// game_marks.cpp
Reply game_page(const protocol::Command& command, Visit& visit);
Reply saved_games(const protocol::Command& command, Visit& visit);
Reply discovery(const protocol::Command& command, Visit& visit);
// front_page.cpp
Reply front_page(const protocol::Command& command, Visit& visit);
Reply store_events(const protocol::Command& command, Visit& visit);
// remix_grant.cpp
Reply remix(const protocol::Command& command, Visit& visit);

}  // namespace orlume::stand_in::domains
