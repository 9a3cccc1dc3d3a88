/*
 * Gives the social domain's JSON records their names in a record table, so that code holding just
 * a string can pick the type to read and write. The caller owns the table, and everything is added
 * to it in chains of calls, one chain per group of related types. The strings are spelled by hand
 * and nothing ties them to the types beside them, so a renamed type needs its string changed too;
 * the record tests pick their readers by these same strings.
 */
#include "orlume/social/records.hpp"

#include "orlume/core/json/record.hpp"
#include "orlume/social/action.hpp"
#include "orlume/social/reply.hpp"
#include "orlume/social/snapshot.hpp"

namespace orlume::auth::social {

// Adds to whatever the table already holds. Each name is the type's C++ name without the leading
// orlume.
void register_records(json::RecordTable& table) {
  table.add<Problem>("auth::social::Problem")
      .add<Availability>("auth::social::Availability")
      .add<Action>("auth::social::Action")
      .add<Reply>("auth::social::Reply")
      .add<Snapshot>("auth::social::Snapshot");
  table.add<friends::Player>("auth::social::friends::Player")
      .add<friends::FriendCode>("auth::social::friends::FriendCode")
      .add<friends::PresenceSettings>("auth::social::friends::PresenceSettings")
      .add<friends::PresenceState>("auth::social::friends::PresenceState")
      .add<friends::Presence>("auth::social::friends::Presence")
      .add<friends::Friend>("auth::social::friends::Friend")
      .add<friends::Direction>("auth::social::friends::Direction")
      .add<friends::FriendRequest>("auth::social::friends::FriendRequest")
      .add<friends::BlockedPlayer>("auth::social::friends::BlockedPlayer")
      .add<friends::Answer>("auth::social::friends::Answer");
  table.add<messages::DirectMessage>("auth::social::messages::DirectMessage")
      .add<messages::Conversation>("auth::social::messages::Conversation")
      .add<messages::Outgoing>("auth::social::messages::Outgoing")
      .add<messages::Failure>("auth::social::messages::Failure");
  table.add<parties::Party>("auth::social::parties::Party")
      .add<parties::PartyMember>("auth::social::parties::PartyMember")
      .add<parties::Activity>("auth::social::parties::Activity")
      .add<parties::Invitation>("auth::social::parties::Invitation")
      .add<parties::InvitedGame>("auth::social::parties::InvitedGame")
      .add<parties::ChannelMessage>("auth::social::parties::ChannelMessage")
      .add<parties::InviteFailure>("auth::social::parties::InviteFailure")
      .add<parties::PartyRef>("auth::social::parties::PartyRef");
  // ReportKind has a name of its own besides being the kind inside a ReportTarget, so a bare kind
  // can be read alone.
  table.add<inbox::Notice>("auth::social::inbox::Notice")
      .add<inbox::Subject>("auth::social::inbox::Subject")
      .add<inbox::ReportTarget>("auth::social::inbox::ReportTarget")
      .add<inbox::ReportKind>("auth::social::inbox::ReportKind");
  // Rating gets no name: its codec is reached through the records that hold it, such as
  // RankingPlace, whose rating keeps its number text.
  table.add<rivals::Rival>("auth::social::rivals::Rival")
      .add<rivals::RivalGame>("auth::social::rivals::RivalGame")
      .add<rivals::Comparison>("auth::social::rivals::Comparison")
      .add<rivals::ComparedGame>("auth::social::rivals::ComparedGame")
      .add<rivals::Played>("auth::social::rivals::Played")
      .add<rivals::Ranking>("auth::social::rivals::Ranking")
      .add<rivals::RankingPlace>("auth::social::rivals::RankingPlace")
      .add<rivals::Stamps>("auth::social::rivals::Stamps");
  table.add<consent::ConsentPresentation>("auth::social::consent::ConsentPresentation")
      .add<consent::PermissionCopy>("auth::social::consent::PermissionCopy")
      .add<consent::ConsentDecision>("auth::social::consent::ConsentDecision")
      .add<consent::GameMicrophone>("auth::social::consent::GameMicrophone");
  // Two namespaces share this chain. A Navigation's link is read as part of it and has no name
  // here.
  table.add<presentation::PartyPresentation>("auth::social::presentation::PartyPresentation")
      .add<presentation::PartySheet>("auth::social::presentation::PartySheet")
      .add<navigation::Navigation>("auth::social::navigation::Navigation");
}

}  // namespace orlume::auth::social
