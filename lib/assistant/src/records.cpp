/*
 * Fills a caller-supplied record table with the assistant's requests, answers and turn events, so
 * that a record can be chosen at run time by its name.
 */
#include "orlume/assistant/records.hpp"

#include "orlume/assistant/conversation.hpp"
#include "orlume/assistant/requests.hpp"
#include "orlume/assistant/turn_event.hpp"
#include "orlume/core/json/record.hpp"

namespace orlume::auth::assistant {

void register_records(json::RecordTable& table) {
  // The record tests choose a type by these exact strings. Nested records such as Outcome have
  // their own entries, so the tests can read them alone.
  table.add<Action>("auth::assistant::Action")
      .add<Reply>("auth::assistant::Reply")
      .add<Problem>("auth::assistant::Problem")
      .add<TurnRequest>("auth::assistant::TurnRequest")
      .add<TurnContext>("auth::assistant::TurnContext")
      .add<Thread>("auth::assistant::Thread")
      .add<Turn>("auth::assistant::Turn")
      .add<TurnReply>("auth::assistant::TurnReply")
      .add<Block>("auth::assistant::Block")
      .add<GamePick>("auth::assistant::GamePick")
      .add<ItemPick>("auth::assistant::ItemPick")
      .add<Outcome>("auth::assistant::Outcome")
      .add<ToolStatus>("auth::assistant::ToolStatus")
      .add<TurnEvent>("auth::assistant::TurnEvent");
}

}  // namespace orlume::auth::assistant
