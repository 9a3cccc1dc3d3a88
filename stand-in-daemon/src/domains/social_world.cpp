/*
 * Turns a seed snapshot into working lists, lets action handlers and other players' doings change
 * those lists, and builds a fresh snapshot from them on demand. What has no list of its own, such
 * as the prompts and the per-section revisions, stays in base_, which the helpers here update and
 * every snapshot starts from. Replies by other players are queued as callbacks and handed out
 * once, to be run against this same world later. None of these helpers advances revision_, so a
 * snapshot carries the number next_revision() last left.
 */
#include "social_world.hpp"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <ctime>

namespace orlume::stand_in::domains {

namespace {

// Players nobody in the demo data knows yet, found by handle or friend code.
const std::vector<soc::friends::Player>& strangers() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<soc::friends::Player> players = {
      {"player-nova", "Nova Reyes", "nova"},
      {"player-quill", "Quill Hart", "quill"},
      {"player-rook", "Rook Amari", "rook"},
  };
  return players;
}

// UTC to the second. The Z is literal text, so a local time put here would be labelled wrongly.
std::string now_text() {
  return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(std::time(nullptr)));
}

// Compares ids only: the first record stored for an id stays, and a later one with another name is
// dropped.
void add_once(std::vector<soc::friends::Player>& players, const soc::friends::Player& player) {
  if (std::ranges::none_of(players, [&](const soc::friends::Player& known) { return known.id == player.id; }))
    players.push_back(player);
}

}  // namespace

SocialWorld::SocialWorld(const soc::Snapshot& seed, soc::friends::Player me)
    : me_(std::move(me)),
      base_(seed),
      friends_(seed.friends),
      incoming_requests_(seed.incoming_requests),
      outgoing_requests_(seed.outgoing_requests),
      blocked_(seed.blocked),
      outbox_(seed.outbox),
      party_(seed.party),
      incoming_invitations_(seed.incoming_invitations),
      outgoing_invitations_(seed.outgoing_invitations),
      revision_(seed.revision) {
  // The seed's own players go in before the strangers, so a seed player with the id player-nova
  // keeps the seed's record.
  for (const auto& known : friends_) add_once(directory_, known.player);
  for (const auto& request : incoming_requests_) add_once(directory_, request.player);
  for (const auto& request : outgoing_requests_) add_once(directory_, request.player);
  for (const auto& block : blocked_) add_once(directory_, block.player);
  for (const auto& invitation : incoming_invitations_) add_once(directory_, invitation.player);
  for (const auto& stranger : strangers()) add_once(directory_, stranger);
  // The inbox holds what the seed state shows as waiting: requests, invitations, unread messages.
  for (const auto& conversation : seed.conversations) {
    // Only the last message is known, so the thread starts with that one and post() numbers on
    // from it: after sequence 41 comes 42. The seed's unread count is not kept, because snapshot()
    // counts again from the stored messages.
    conversations_.push_back(
        Conversation{conversation.player, {conversation.last_message}, conversation.last_read_sequence});
    // One notice stands for the whole conversation, whether 1 or 5 messages are unread.
    if (conversation.unread > 0)
      notify(soc::inbox::subject::DirectMessage{conversation.player.id}, conversation.player);
  }
  for (const auto& request : incoming_requests_)
    notify(soc::inbox::subject::FriendRequest{request.player.id}, request.player);
  // notify() puts each notice in front, so these invitations end up above the friend requests, and
  // those above the messages.
  for (const auto& invitation : incoming_invitations_)
    notify(soc::inbox::subject::PartyInvite{invitation.player.id, invitation.id}, invitation.player,
           invitation.game);
  friend_code_ = soc::friends::FriendCode{"DEMO-7Q4K-PL2X-9VRA", 1};
  // The first friend is a rival already; the second asks to be one.
  if (!friends_.empty())
    rivals_.push_back({friends_[0].player, soc::rivals::RivalGame{"game_orbit", "Orbit Drift"}, {}});
  // With one friend there is a rival but no request, with none there is neither; the size checks
  // keep the indexing in range.
  if (friends_.size() > 1) rival_requests_in_.push_back({friends_[1].player, std::nullopt, {}});
  microphones_.emplace("game_orbit", soc::consent::GameMicrophone{"missing", 1});
  microphones_.emplace("game_lantern", soc::consent::GameMicrophone{"granted", 3});
  // Making the seed's notices changed nothing the seed did not already count.
  base_.inbox_revision = seed.inbox_revision;
}

soc::Snapshot SocialWorld::snapshot() const {
  // The copy brings along the seed's old lists too, so each list kept as a member must be written
  // over below, or the page would go on seeing its seed value.
  soc::Snapshot state = base_;
  state.revision = revision_;
  state.player_id = me_.id;
  state.friends = friends_;
  state.incoming_requests = incoming_requests_;
  state.outgoing_requests = outgoing_requests_;
  state.blocked = blocked_;
  state.party = party_;
  state.incoming_invitations = incoming_invitations_;
  state.outgoing_invitations = outgoing_invitations_;
  state.outbox = outbox_;
  state.conversations.clear();
  state.messages_unread = 0;
  for (const auto& conversation : conversations_) {
    // conversation_with() can leave a thread with no messages yet, and back() on an empty vector
    // is undefined.
    if (conversation.messages.empty()) continue;
    std::uint32_t unread = 0;
    // Own messages never count. With last_read 4 and messages 4, 5 and 6, where 5 is the player's
    // own, unread is 1.
    for (const auto& message : conversation.messages)
      unread += message.sender_id != me_.id && message.sequence > conversation.last_read ? 1 : 0;
    state.messages_unread += unread;
    state.conversations.push_back(
        {conversation.peer, conversation.messages.back(), conversation.last_read, unread});
  }
  state.inbox_unread = static_cast<std::uint32_t>(
      std::ranges::count_if(notices_, [](const soc::inbox::Notice& notice) { return !notice.read; }));
  return state;
}

Result<soc::Reply, soc::Problem> SocialWorld::act(const soc::Action& action) {
  // The world itself is the visitor: the type held by the action picks the operator() overload,
  // and a type without a matching one fails to compile.
  return std::visit(*this, static_cast<const soc::Action::variant&>(action));
}

std::vector<FollowUp> SocialWorld::take_follow_ups() {
  // Leaves an empty queue behind, so nothing is played twice; a follow-up queued while another
  // runs waits for the next call.
  return std::exchange(follow_ups_, {});
}

// The callback runs after the handler has returned, so it should capture ids and values, not
// references into the lists, and look things up again in the world it is given.
void SocialWorld::later(std::chrono::milliseconds after, std::function<void(SocialWorld&)> act) {
  follow_ups_.push_back(FollowUp{after, std::move(act)});
}

// ---- looking things up ----

const soc::friends::Player* SocialWorld::player(std::string_view id) const {
  // The pointer leads into directory_ and is good only until that vector grows; an unknown id
  // gives null.
  const auto found = std::ranges::find(directory_, id, &soc::friends::Player::id);
  return found == directory_.end() ? nullptr : &*found;
}

soc::friends::Friend* SocialWorld::friend_of(std::string_view id) {
  const auto found = std::ranges::find_if(friends_, [&](const auto& known) { return known.player.id == id; });
  return found == friends_.end() ? nullptr : &*found;
}

bool SocialWorld::knows_friend(std::string_view id) const {
  return std::ranges::any_of(friends_, [&](const auto& known) { return known.player.id == id; });
}

bool SocialWorld::is_blocked(std::string_view id) const {
  return std::ranges::any_of(blocked_, [&](const auto& block) { return block.player.id == id; });
}

// The first match wins, so the order matters: a player both blocked and in incoming_requests_
// reads as incoming_request.
std::string SocialWorld::relationship(std::string_view id) const {
  const auto has = [&](const auto& list) {
    return std::ranges::any_of(list, [&](const auto& entry) { return entry.player.id == id; });
  };
  if (id == me_.id) return "self";
  if (knows_friend(id)) return "friend";
  if (has(incoming_requests_)) return "incoming_request";
  if (has(outgoing_requests_)) return "outgoing_request";
  if (is_blocked(id)) return "blocked";
  return "none";
}

bool SocialWorld::leads_party() const {
  return party_ && party_->leader_id == me_.id;
}

// An empty result means the request may go on. The version guards against acting on an outdated
// view: a request naming version 4 of a party now at 5 is a conflict.
std::optional<soc::Problem> SocialWorld::check_party(const std::string& party_id,
                                                     std::uint64_t version) const {
  if (!party_ || party_->id != party_id) return soc::Problem::not_found;
  if (party_->version != version) return soc::Problem::conflict;
  return std::nullopt;
}

// ---- changing things ----

std::string SocialWorld::next_id(std::string_view prefix) {
  // One counter serves all prefixes, as in notice-1, message-2, so a number is never shared
  // between kinds.
  return fmt::format("{}-{}", prefix, ++counter_);
}

void SocialWorld::notify(soc::inbox::Subject subject, const soc::friends::Player& who,
                         std::optional<soc::parties::InvitedGame> game) {
  notices_.insert(notices_.begin(), soc::inbox::Notice{next_id("notice"), std::move(subject), now_text(),
                                                       false, who, std::move(game)});
  ++base_.inbox_revision;
}

// Conversations, notices, invitations, blocks and the directory stay. The id must not view a
// string inside these lists, since erasing moves or destroys their entries.
void SocialWorld::forget_player(std::string_view id) {
  const auto is = [&](const auto& entry) { return entry.player.id == id; };
  std::erase_if(friends_, is);
  std::erase_if(incoming_requests_, is);
  std::erase_if(outgoing_requests_, is);
  std::erase_if(rivals_, is);
  std::erase_if(rival_requests_in_, is);
  std::erase_if(rival_requests_out_, is);
}

// Finds or creates the thread and brings it to the front: asking for C in A, B, C gives C, A, B.
// The reference names the front slot, so finish with it before calling this for another peer.
SocialWorld::Conversation& SocialWorld::conversation_with(const soc::friends::Player& peer) {
  auto found =
      std::ranges::find_if(conversations_, [&](const Conversation& c) { return c.peer.id == peer.id; });
  if (found == conversations_.end()) {
    conversations_.insert(conversations_.begin(), Conversation{peer, {}, 0});
    return conversations_.front();
  }
  // The conversation that moved goes first.
  std::rotate(conversations_.begin(), found, found + 1);
  return conversations_.front();
}

soc::messages::DirectMessage SocialWorld::post(Conversation& conversation, const std::string& sender,
                                               std::string text) {
  const std::int64_t sequence = conversation.messages.empty() ? 1 : conversation.messages.back().sequence + 1;
  conversation.messages.push_back({next_id("message"), sequence, sender, std::move(text), now_text()});
  // Writing counts as having read the thread up to here, so the peer's earlier messages stop being
  // unread.
  if (sender == me_.id) conversation.last_read = sequence;
  ++base_.messages_revision;
  return conversation.messages.back();
}

void SocialWorld::join_party(soc::parties::Party party) {
  // Must come before the greeting, since post_party_chat() needs party_ for the channel name and
  // drops the text without one. Clearing the old chat restarts its sequence at 1.
  party_ = std::move(party);
  party_chat_.clear();
  // The leader greets a player who joins; a message without a sender would read as a former member's.
  if (party_->leader_id != me_.id) post_party_chat(party_->leader_id, "Welcome, " + me_.display_name + "!");
}

void SocialWorld::add_member(const soc::friends::Player& member) {
  if (!party_) return;
  std::uint32_t next = 0;
  // One past the highest order, not the member count: if orders 0 and 2 remain after someone left,
  // the newcomer gets 3, while counting would give 2 again.
  for (const auto& existing : party_->members) next = std::max(next, existing.joined_order + 1);
  party_->members.push_back({member, next, std::nullopt});
  // Requests still naming the previous version now fail check_party() with a conflict.
  ++party_->version;
}

void SocialWorld::post_party_chat(std::optional<std::string> sender, std::string text) {
  // A delayed message may arrive after the party has ended; it is then dropped silently.
  if (!party_) return;
  const std::int64_t sequence = party_chat_.empty() ? 1 : party_chat_.back().sequence + 1;
  party_chat_.push_back({next_id("chat"), "chat-" + party_->id, sequence, std::move(sender), std::move(text),
                         now_text(), std::nullopt});
  ++base_.party_chat_revision;
}

// ---- what others do ----

void SocialWorld::receive_message(const std::string& from, std::string text) {
  const soc::friends::Player* sender = player(from);
  // Friendship is checked on arrival, so a message queued before the sender was removed as a
  // friend changes nothing.
  if (sender == nullptr || !knows_friend(from)) return;
  post(conversation_with(*sender), from, std::move(text));
  notify(soc::inbox::subject::DirectMessage{from}, *sender);
}

void SocialWorld::receive_party_invitation(const std::string& from,
                                           std::optional<soc::parties::InvitedGame> game) {
  const soc::friends::Player* sender = player(from);
  if (sender == nullptr || !knows_friend(from)) return;
  // Ids are drawn in field order: with the counter at 7 this makes invitation-8 and party-9, and
  // the notice below becomes notice-10.
  soc::parties::Invitation invitation{.id = next_id("invitation"),
                                      .version = 1,
                                      .direction = soc::friends::Direction::incoming,
                                      .player = *sender,
                                      .party_id = next_id("party"),
                                      .leader_id = from,
                                      .member_count = 1,
                                      .member_limit = 4,
                                      .expires_at = std::nullopt,
                                      .created_at = now_text(),
                                      .game = std::move(game)};
  // Goes before the move below, which would leave the invitation's id and game unusable for the
  // notice.
  notify(soc::inbox::subject::PartyInvite{from, invitation.id}, *sender, invitation.game);
  incoming_invitations_.push_back(std::move(invitation));
}

void SocialWorld::ask_consent(soc::consent::ConsentPresentation prompt) {
  // There is one slot, not a queue: a new prompt replaces the one before it, and snapshots repeat
  // it until it changes. The sheet and the navigation below work alike.
  base_.consent = std::move(prompt);
}

void SocialWorld::present_party(soc::presentation::PartyPresentation sheet) {
  base_.presentation = std::move(sheet);
}

void SocialWorld::navigate(std::string request_id, link::Link to) {
  base_.navigation = soc::navigation::Navigation{std::move(request_id), std::move(to)};
}

}  // namespace orlume::stand_in::domains
