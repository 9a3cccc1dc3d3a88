/*
 * Fills the caller's table with pairs of a type and the text name by which a tool or test picks
 * it. Two chains of add calls do this, first for the types in catalog, then for those under auth.
 * Enumerations are entered too, so a lone value such as a Surface can be read without a record
 * around it.
 */
#include "orlume/catalog/records.hpp"

#include "orlume/catalog/comments.hpp"
#include "orlume/catalog/detail.hpp"
#include "orlume/catalog/front_page.hpp"
#include "orlume/catalog/game.hpp"
#include "orlume/catalog/game_page.hpp"
#include "orlume/catalog/page.hpp"
#include "orlume/catalog/store_events.hpp"
#include "orlume/catalog/updates.hpp"
#include "orlume/core/json/record.hpp"

namespace orlume::catalog {

void register_records(json::RecordTable& table) {
  // The compiler can't check the text against the type, so renaming a type leaves its name here
  // unchanged; the tests look records up by these exact strings.
  table.add<Game>("catalog::Game")
      .add<DesktopArt>("catalog::DesktopArt")
      .add<Art>("catalog::Art")
      .add<Page>("catalog::Page")
      .add<Shelf>("catalog::Shelf")
      .add<Detail>("catalog::Detail")
      .add<Credits>("catalog::Credits")
      .add<Trailer>("catalog::Trailer")
      .add<Rating>("catalog::Rating")
      .add<Plays>("catalog::Plays")
      .add<MoreFrom>("catalog::MoreFrom")
      .add<Comments>("catalog::Comments")
      .add<GameComment>("catalog::GameComment")
      .add<CommentSort>("catalog::CommentSort")
      .add<CommentsQuery>("catalog::CommentsQuery")
      .add<UpdateHistory>("catalog::UpdateHistory")
      .add<Update>("catalog::Update");
  namespace page = auth::game_page;
  // game_page and store_events both have an Action, so the full path in the name is what tells
  // them apart.
  table.add<page::Action>("auth::game_page::Action")
      .add<page::DiscoveryAction>("auth::game_page::DiscoveryAction")
      .add<page::DiscoveryEvent>("auth::game_page::DiscoveryEvent")
      .add<page::Snapshot>("auth::game_page::Snapshot")
      .add<page::SavedGames>("auth::game_page::SavedGames")
      .add<page::Discovery>("auth::game_page::Discovery")
      .add<page::Problem>("auth::game_page::Problem")
      .add<auth::front_page::FrontPage>("auth::front_page::FrontPage")
      .add<auth::front_page::Row>("auth::front_page::Row")
      .add<auth::store_events::Event>("auth::store_events::Event")
      .add<auth::store_events::Action>("auth::store_events::Action")
      .add<auth::store_events::Surface>("auth::store_events::Surface");
}

}  // namespace orlume::catalog
