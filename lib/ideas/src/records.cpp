/*
 * Fills the table that finds a record's type by its spelled name. Each name is a string typed
 * beside its type, so renaming a type leaves the old name in place until the string is changed
 * too, and the test cases look records up by these exact strings.
 */
#include "orlume/ideas/records.hpp"

#include "orlume/core/json/record.hpp"
#include "orlume/ideas/actions.hpp"
#include "orlume/ideas/board.hpp"

namespace orlume::ideas {

void register_records(json::RecordTable& table) {
  // Alternatives such as IdeaList get no name of their own; they are reached through their
  // variant.
  table.add<catalog::IdeasQuery>("catalog::IdeasQuery")
      .add<catalog::IdeasReply>("catalog::IdeasReply")
      .add<catalog::Idea>("catalog::Idea")
      .add<catalog::IdeaComment>("catalog::IdeaComment")
      .add<catalog::IdeaClaim>("catalog::IdeaClaim")
      .add<catalog::IdeaStatus>("catalog::IdeaStatus")
      .add<catalog::IdeaSort>("catalog::IdeaSort");
  namespace board = auth::ideas;
  table.add<board::Action>("auth::ideas::Action")
      .add<board::Snapshot>("auth::ideas::Snapshot")
      .add<board::Viewer>("auth::ideas::Viewer")
      .add<board::OwnClaim>("auth::ideas::OwnClaim")
      .add<board::MineItem>("auth::ideas::MineItem")
      .add<board::MineList>("auth::ideas::MineList")
      .add<board::BoardAction>("auth::ideas::BoardAction")
      .add<board::BoardReply>("auth::ideas::BoardReply")
      .add<board::Problem>("auth::ideas::Problem");
}

}  // namespace orlume::ideas
