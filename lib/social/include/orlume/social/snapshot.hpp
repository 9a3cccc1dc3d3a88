/*
 * One struct that gathers friends, party, conversations, counters and prompts, with a description
 * to read and write it as one object. As a new state takes the place of the old, an empty list or
 * optional means there is nothing now, not that nothing changed. The revision numbers let a
 * consumer notice changes to content that is fetched by separate requests, and prompt_id picks the
 * prompt that matters for raising the window.
 */
#pragma once
// The whole social state of the signed-in player as the daemon pushes it on the social watch.
// Each state replaces the previous one whole. Its three prompts are acted on by the connection.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlume/core/json/describe.hpp"
#include "orlume/social/consent.hpp"
#include "orlume/social/friends.hpp"
#include "orlume/social/messages.hpp"
#include "orlume/social/parties.hpp"
#include "orlume/social/problem.hpp"
#include "orlume/social/prompts.hpp"

namespace orlume::auth::social {

struct Snapshot {
  std::uint64_t revision = 0;
  // With this default, a Snapshot that has not been read describes a signed-out player with empty
  // lists.
  Availability availability = Availability::signed_out;
  std::optional<std::string> player_id{};
  std::optional<Problem> problem{};
  bool live = false;
  // Written with social:: because this member shares its name with the friends namespace, as
  // consent does further down.
  std::vector<social::friends::Friend> friends{};
  std::vector<social::friends::FriendRequest> incoming_requests{};
  std::vector<social::friends::FriendRequest> outgoing_requests{};
  std::vector<social::friends::BlockedPlayer> blocked{};
  std::optional<social::friends::PresenceSettings> presence_settings{};
  std::optional<social::parties::Party> party{};
  std::vector<social::parties::Invitation> incoming_invitations{};
  std::vector<social::parties::Invitation> outgoing_invitations{};
  std::vector<social::messages::Conversation> conversations{};
  // Each entry is read by the strict description of Outgoing, so an unknown member inside an entry
  // is an error even though the snapshot around it skips unknown members.
  std::vector<social::messages::Outgoing> outbox{};
  // Read as given and not computed here from the unread counts of the conversations, so the two
  // can be shown side by side but neither is derived from the other.
  std::uint32_t messages_unread = 0;
  std::uint32_t inbox_unread = 0;
  // Conversations carry only their last message, and party chat and notices are not in the
  // snapshot at all. Their content arrives in replies such as Thread, PartyChat and Notifications,
  // so these numbers are what the snapshot itself says about them.
  std::uint64_t messages_revision = 0;
  std::uint64_t party_chat_revision = 0;
  std::uint64_t inbox_revision = 0;
  std::optional<social::presentation::PartyPresentation> presentation{};
  std::optional<social::consent::ConsentPresentation> consent{};
  std::optional<social::navigation::Navigation> navigation{};  // left out when absent

  // The prompt that raises the main window over a game: the consent prompt's id, else the party
  // prompt's.
  [[nodiscard]] std::optional<std::string> prompt_id() const {
    // The order of the tests is the priority: with consent "c1" and presentation "p1" the result
    // is "c1", and "p1" is returned only once consent is empty. A navigation never counts, so a
    // snapshot that holds only that gives no id.
    if (consent) return consent->request_id;
    if (presentation) return presentation->request_id;
    return std::nullopt;
  }
};

// Each state is a complete object, and navigation is the only top-level member marked to be left
// out when absent.
constexpr auto describe(json::tag<Snapshot>) {
  using S = Snapshot;
  return json::record<S>(
      "Snapshot", friends::kRecord, json::member("revision", &S::revision),
      json::member("availability", &S::availability), json::member("playerId", &S::player_id),
      json::member("problem", &S::problem), json::member("live", &S::live),
      json::member("friends", &S::friends), json::member("incomingRequests", &S::incoming_requests),
      json::member("outgoingRequests", &S::outgoing_requests), json::member("blocked", &S::blocked),
      json::member("presenceSettings", &S::presence_settings), json::member("party", &S::party),
      json::member("incomingInvitations", &S::incoming_invitations),
      json::member("outgoingInvitations", &S::outgoing_invitations),
      json::member("conversations", &S::conversations), json::member("outbox", &S::outbox),
      json::member("messagesUnread", &S::messages_unread), json::member("inboxUnread", &S::inbox_unread),
      json::member("messagesRevision", &S::messages_revision),
      json::member("partyChatRevision", &S::party_chat_revision),
      json::member("inboxRevision", &S::inbox_revision), json::member("presentation", &S::presentation),
      json::member("consent", &S::consent),
      json::member("navigation", &S::navigation, json::left_out_when_absent));
}

}  // namespace orlume::auth::social
