// What each social request does to the demo world, and what other players do in answer.

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <limits>

#include "social_world.hpp"

namespace orlume::stand_in::domains {

namespace {

using Outcome = SocialWorld::Outcome;
namespace action = soc::action;
namespace reply = soc::reply;

// One page size serves both Thread and Notifications.
constexpr std::size_t kPage = 20;
constexpr std::size_t kTextLimit = 4'000;  // characters (code points), as the page counts them

// The text's length in code points: every byte that does not continue a UTF-8 sequence starts one.
std::size_t code_points(std::string_view text) {
  // UTF-8 continuation bytes look like 10xxxxxx, so masking with 0xC0 leaves 0x80 for them alone.
  // "é" is the bytes C3 A9: the first counts, the second does not, and the length is 1.
  return static_cast<std::size_t>(
      std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The limit is inclusive: 4,000 code points pass and 4,001 do not. Empty text is refused, but text
// made only of spaces passes.
bool text_allowed(std::string_view text) {
  return !text.empty() && code_points(text) <= kTextLimit;
}

Outcome refused(soc::Problem problem) {
  return fail(problem);
}
Outcome done() {
  return soc::Reply{reply::Done{}};
}

// Works on a list whose entries carry a `player`, such as friends, friend requests and rivals.
// Gives an iterator, which is the list's end when nobody matches, so callers compare before they
// dereference.
template <typename List>
auto find_player(List& list, std::string_view id) {
  return std::ranges::find_if(list, [&](const auto& entry) { return entry.player.id == id; });
}

// Takes the entry about player `id` out of the list; none when the list has none.
template <typename List>
std::optional<typename List::value_type> take(List& list, std::string_view id) {
  auto found = find_player(list, id);
  if (found == list.end()) return std::nullopt;
  // The entry is moved out before the erase, because erasing destroys the element the iterator
  // refers to.
  auto entry = std::move(*found);
  list.erase(found);
  return entry;
}

soc::friends::Friend new_friend(const soc::friends::Player& player) {
  return {player, soc::friends::Presence{.state = soc::friends::PresenceState::online}, {}};
}

std::string lower(std::string_view text) {
  std::string out(text);
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold for bytes above 127.
  std::ranges::transform(out, out.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// A comparison made up from the two ids, the same on every run.
soc::rivals::Comparison compare(const soc::rivals::Rival& rival) {
  // Only the rival's id feeds the seed, which lies between 0 and 96. With a seed of 30 the varying
  // figures below become 13 hours (30 % 20 + 3), a rating of 1430.0 at position 150, 2 hours in
  // the second game (30 % 7) and 6 stamps (30 % 12).
  const std::size_t seed = std::hash<std::string>{}(rival.player.id) % 97;
  auto played = [](std::uint64_t hours) { return soc::rivals::Played{hours * 3600, "2026-12-01T18:00:00Z"}; };
  auto place = [](std::string rating, std::uint64_t position) {
    return soc::rivals::RankingPlace{{std::move(rating)}, 40 + position, position, 1200};
  };
  soc::rivals::ComparedGame orbit{
      "game_orbit",
      "Orbit Drift",
      "orbit-drift",
      played(12),
      played(seed % 20 + 3),
      {{"season-1", place("1520.5", 88), place(fmt::format("{}.0", 1400 + seed), 120 + seed)}}};
  soc::rivals::ComparedGame lantern{"game_lantern", "Lantern Keeper", std::nullopt,
                                    played(4),      played(seed % 7), {}};
  return soc::rivals::Comparison{
      rival, "2026-11-02T10:00:00Z", {orbit, lantern}, soc::rivals::Stamps{7, seed % 12}};
}

}  // namespace

// ---- friends ----

Outcome SocialWorld::operator()(const action::Refresh&) {
  // Nothing in the world changes here, so this request gives publish in social.cpp no new state to
  // push.
  return done();
}

Outcome SocialWorld::operator()(const action::RequestFriend& asked) {
  const auto* other = player(asked.player_id);
  // Asking for oneself is answered like asking for an unknown player. The block check comes before
  // the relationship check, so a blocked player gives forbidden and not conflict.
  if (other == nullptr || asked.player_id == me_.id) return refused(soc::Problem::not_found);
  if (is_blocked(asked.player_id)) return refused(soc::Problem::forbidden);
  if (relationship(asked.player_id) != "none") return refused(soc::Problem::conflict);
  outgoing_requests_.push_back({*other, soc::friends::Direction::outgoing, std::nullopt});
  // The other player accepts a moment later.
  later(kAnswerTakes, [id = asked.player_id](SocialWorld& world) {
    // The request is looked up again by id because it may have been cancelled through
    // AnswerFriendRequest in the meantime; then no friendship is made. If it was cancelled and
    // sent again, the first answer takes the new request and the second answer finds nothing to
    // do.
    auto request = take(world.outgoing_requests_, id);
    if (!request) return;
    world.friends_.push_back(new_friend(request->player));
    world.notify(soc::inbox::subject::FriendAccepted{id}, request->player);
  });
  return done();
}

Outcome SocialWorld::operator()(const action::AnswerFriendRequest& asked) {
  using soc::friends::Answer;
  // Cancel concerns a request the demo player sent; the other answers concern one they received.
  // Both branches are lists of the same type, so the expression refers to the real list and take
  // removes the entry from it, not from a copy.
  auto request =
      take(asked.answer == Answer::cancel ? outgoing_requests_ : incoming_requests_, asked.player_id);
  if (!request) return refused(soc::Problem::not_found);
  // The request is already gone from its list whatever the answer was; only accepting turns it
  // into a friend. Answering the same request twice therefore gives not_found the second time.
  if (asked.answer == Answer::accept) friends_.push_back(new_friend(request->player));
  return done();
}

Outcome SocialWorld::operator()(const action::RemoveFriend& asked) {
  if (!knows_friend(asked.player_id)) return refused(soc::Problem::not_found);
  // Only the friendship goes. The conversation is left in place, so Thread can still read it,
  // while SendMessage refuses new text because it asks for a friend.
  std::erase_if(friends_, [&](const auto& known) { return known.player.id == asked.player_id; });
  return done();
}

Outcome SocialWorld::operator()(const action::Block& asked) {
  const auto* other = player(asked.player_id);
  if (other == nullptr) return refused(soc::Problem::not_found);
  // Blocking someone twice succeeds without adding a second entry to the blocked list.
  if (is_blocked(asked.player_id)) return done();
  // Copied by value before forget_player runs, so that the new entry does not depend on what the
  // pointer refers to afterwards.
  const auto blocked = *other;
  forget_player(asked.player_id);
  blocked_.push_back({blocked, std::nullopt});
  return done();
}

Outcome SocialWorld::operator()(const action::Unblock& asked) {
  if (!is_blocked(asked.player_id)) return refused(soc::Problem::not_found);
  // Lifts the block and nothing more: a friendship that ended with the block is not brought back
  // here.
  std::erase_if(blocked_, [&](const auto& block) { return block.player.id == asked.player_id; });
  return done();
}

Outcome SocialWorld::operator()(const action::LookupHandle& asked) {
  // Lower case first, then a single leading "@" is dropped, so "@Nova" is looked up as "nova". The
  // directory's handles are compared as they stand, so they have to be stored in small letters to
  // be found.
  std::string handle = lower(asked.handle);
  if (handle.starts_with('@')) handle.erase(0, 1);
  const auto found =
      std::ranges::find_if(directory_, [&](const auto& known) { return known.handle == handle; });
  // A blocked player gets the same answer as a handle nobody has, so the reply does not reveal
  // which it was.
  if (found == directory_.end() || is_blocked(found->id)) return refused(soc::Problem::not_found);
  return soc::Reply{reply::Player{*found, relationship(found->id)}};
}

Outcome SocialWorld::operator()(const action::ResolveFriendCode& asked) {
  // Another player's code is "CODE-" and their handle in capitals: "CODE-NOVA".
  const auto found = std::ranges::find_if(directory_, [&](const auto& known) {
    // The handle may be missing, so it is tested before it is dereferenced. Only the asked code is
    // lowered, which again needs the directory's handles in small letters.
    return known.handle && lower(asked.code) == "code-" + *known.handle;
  });
  if (found == directory_.end() || is_blocked(found->id)) return refused(soc::Problem::not_found);
  return soc::Reply{reply::Player{*found, relationship(found->id)}};
}

Outcome SocialWorld::operator()(const action::FriendCode&) {
  return soc::Reply{reply::FriendCode{friend_code_}};
}

Outcome SocialWorld::operator()(const action::RotateFriendCode& asked) {
  // No code yet counts as revision 0. The caller has to send the revision it last saw, so a change
  // based on an older one gives conflict. From revision 3 the new code carries the number 7004 and
  // revision 4.
  const std::int64_t current = friend_code_ ? friend_code_->revision : 0;
  if (asked.expected_revision != current) return refused(soc::Problem::conflict);
  friend_code_ =
      soc::friends::FriendCode{fmt::format("DEMO-{:04}-PL2X-9VRA", 7000 + current + 1), current + 1};
  return soc::Reply{reply::FriendCode{friend_code_}};
}

Outcome SocialWorld::operator()(const action::RevokeFriendCode& asked) {
  const std::int64_t current = friend_code_ ? friend_code_->revision : 0;
  if (asked.revision != current) return refused(soc::Problem::conflict);
  // The record stays, without a code but with a higher revision, so that the numbering goes on.
  // After revoking revision 4, the next rotation has to expect 5 and makes the code numbered 7006.
  friend_code_ = soc::friends::FriendCode{std::nullopt, current + 1};
  return soc::Reply{reply::FriendCode{friend_code_}};
}

Outcome SocialWorld::operator()(const action::SetShareActivity& asked) {
  // A reference, so the assignment below writes into the base state. Settings that were never set
  // count as revision 0, as with the friend code.
  auto& settings = base_.presence_settings;
  const std::int64_t current = settings ? settings->revision : 0;
  if (asked.expected_revision != current) return refused(soc::Problem::conflict);
  settings = soc::friends::PresenceSettings{asked.share_activity, current + 1};
  return done();
}

// ---- rivals ----

Outcome SocialWorld::operator()(const action::Rivals&) {
  return soc::Reply{reply::Rivals{rivals_, rival_requests_in_, rival_requests_out_}};
}

Outcome SocialWorld::operator()(const action::RequestRival& asked) {
  const auto* other = player(asked.player_id);
  // Friendship is not required, only a player this world knows. A blocked player gives not_found
  // here, where RequestFriend says forbidden.
  if (other == nullptr || is_blocked(asked.player_id)) return refused(soc::Problem::not_found);
  if (find_player(rivals_, asked.player_id) != rivals_.end() ||
      find_player(rival_requests_out_, asked.player_id) != rival_requests_out_.end())
    return refused(soc::Problem::conflict);
  std::optional<soc::rivals::RivalGame> game;
  // The request carries only the game's id, so the title is left empty.
  if (asked.game_id) game = soc::rivals::RivalGame{*asked.game_id, std::nullopt};
  rival_requests_out_.push_back({*other, game, std::nullopt});
  later(kAnswerTakes, [id = asked.player_id](SocialWorld& world) {
    auto request = take(world.rival_requests_out_, id);
    if (!request) return;
    // A request and a rival share one type, so the entry passes over with the game it named. It is
    // copied, not moved, because the notice on the next line still reads its player.
    world.rivals_.push_back(*request);
    world.notify(soc::inbox::subject::RivalAccepted{id}, request->player);
  });
  return done();
}

Outcome SocialWorld::operator()(const action::AnswerRivalRequest& asked) {
  using soc::friends::Answer;
  // As with friend requests, cancel looks among the requests sent and the other answers among
  // those received.
  auto request =
      take(asked.answer == Answer::cancel ? rival_requests_out_ : rival_requests_in_, asked.player_id);
  if (!request) return refused(soc::Problem::not_found);
  if (asked.answer == Answer::accept) rivals_.push_back(std::move(*request));
  return done();
}

Outcome SocialWorld::operator()(const action::EndRivalry& asked) {
  if (!take(rivals_, asked.player_id)) return refused(soc::Problem::not_found);
  return done();
}

Outcome SocialWorld::operator()(const action::CompareRival& asked) {
  auto rival = find_player(rivals_, asked.player_id);
  if (rival == rivals_.end()) return refused(soc::Problem::not_found);
  return soc::Reply{reply::Comparison{compare(*rival)}};
}

// ---- parties ----

Outcome SocialWorld::operator()(const action::CreateParty&) {
  if (party_) return refused(soc::Problem::already_in_party);
  // The demo player starts as leader and only member, with room for 4 members and no game chosen.
  join_party(
      soc::parties::Party{next_id("party"), me_.id, 4, 1, false, {{me_, 0, std::nullopt}}, std::nullopt});
  return soc::Reply{reply::Party{*party_}};
}

Outcome SocialWorld::operator()(const action::InviteToParty& asked) {
  // The result can be ignored because CreateParty refuses only when a party exists, which was just
  // ruled out. The new party stays even if none of the invitations below succeeds.
  if (!party_) (void)(*this)(action::CreateParty{});
  reply::Invited invited;
  for (const auto& id : asked.player_ids) {
    // One bad id does not stop the rest: it is listed among the failures with its own problem, and
    // the loop goes on to the next player.
    if (!knows_friend(id)) {
      invited.failures.push_back({id, soc::Problem::not_found});
      continue;
    }
    if (party_->members.size() >= party_->member_limit) {
      invited.failures.push_back({id, soc::Problem::party_full});
      continue;
    }
    // Dereferenced below without a test, which rests on knows_friend having accepted this id
    // above.
    const auto* friend_player = player(id);
    soc::parties::Invitation invitation{.id = next_id("invitation"),
                                        .version = 1,
                                        .direction = soc::friends::Direction::outgoing,
                                        .player = *friend_player,
                                        .party_id = party_->id,
                                        .leader_id = party_->leader_id,
                                        .member_count = static_cast<std::uint32_t>(party_->members.size()),
                                        .member_limit = party_->member_limit,
                                        .expires_at = std::nullopt,
                                        .created_at = std::nullopt,
                                        .game = std::nullopt};
    // The game is copied as it is now; a later SetPartyActivity does not alter invitations already
    // sent.
    if (party_->activity)
      invitation.game = soc::parties::InvitedGame{party_->activity->game_id, party_->activity->game_title};
    // The friend takes the invitation a moment later.
    later(kAnswerTakes, [invitation_id = invitation.id](SocialWorld& world) {
      // The invitation may have been withdrawn by now, and the party may have ended or been
      // replaced. LeaveParty keeps sent invitations, so the party's id is compared too; without
      // that, a friend invited to the old party would turn up in the new one.
      auto taken =
          std::ranges::find(world.outgoing_invitations_, invitation_id, &soc::parties::Invitation::id);
      if (taken == world.outgoing_invitations_.end() || !world.party_ || world.party_->id != taken->party_id)
        return;
      // Copied before the erase, which destroys the invitation that holds the player.
      const auto joined = taken->player;
      world.outgoing_invitations_.erase(taken);
      world.add_member(joined);
      world.post_party_chat(joined.id, "Hey! Ready when you are.");
      world.notify(soc::inbox::subject::PartyInviteAccepted{joined.id, world.party_->id}, joined);
    });
    // Stored only after its answer was queued. That order works because the answer runs later, and
    // it holds its own copy of the id, since the invitation is moved away here.
    outgoing_invitations_.push_back(std::move(invitation));
  }
  return soc::Reply{std::move(invited)};
}

Outcome SocialWorld::operator()(const action::AcceptPartyInvitation& asked) {
  auto invitation =
      std::ranges::find(incoming_invitations_, asked.invitation_id, &soc::parties::Invitation::id);
  if (invitation == incoming_invitations_.end()) return refused(soc::Problem::gone);
  if (invitation->version != asked.version) return refused(soc::Problem::conflict);
  // While in a party, the request must name that very party as the one to leave. A missing or
  // different one is refused, so nobody loses a party without having agreed to it.
  if (party_ && (!asked.leave || asked.leave->party_id != party_->id))
    return refused(soc::Problem::already_in_party);
  // `leave` can be dereferenced because the check above has already returned when there is a party
  // but no `leave`.
  if (party_ && asked.leave->version != party_->version) return refused(soc::Problem::conflict);
  soc::parties::Party joined{invitation->party_id,
                             invitation->leader_id,
                             invitation->member_limit,
                             1,
                             false,
                             {{invitation->player, 0, std::nullopt}, {me_, 1, std::nullopt}},
                             std::nullopt};
  if (invitation->game)
    joined.activity =
        soc::parties::Activity{invitation->game->id, invitation->game->title, invitation->leader_id};
  // Erased only now, because the joined party and its game are read through this iterator. Each
  // refusal comes earlier, so a refused request leaves the invitation in place.
  incoming_invitations_.erase(invitation);
  join_party(std::move(joined));
  return soc::Reply{reply::Party{*party_}};
}

Outcome SocialWorld::operator()(const action::DeclinePartyInvitation& asked) {
  auto invitation =
      std::ranges::find(incoming_invitations_, asked.invitation_id, &soc::parties::Invitation::id);
  if (invitation == incoming_invitations_.end()) return refused(soc::Problem::gone);
  if (invitation->version != asked.version) return refused(soc::Problem::conflict);
  incoming_invitations_.erase(invitation);
  return done();
}

Outcome SocialWorld::operator()(const action::WithdrawPartyInvitation& asked) {
  auto invitation =
      std::ranges::find(outgoing_invitations_, asked.invitation_id, &soc::parties::Invitation::id);
  if (invitation == outgoing_invitations_.end()) return refused(soc::Problem::gone);
  if (invitation->version != asked.version) return refused(soc::Problem::conflict);
  // This also calls off the friend's queued answer from InviteToParty, which looks the invitation
  // up by id and does nothing when it is gone.
  outgoing_invitations_.erase(invitation);
  return done();
}

Outcome SocialWorld::operator()(const action::PartyInvitation& asked) {
  // Walks over pointers, so neither list is copied. Received invitations are searched before sent
  // ones.
  for (const auto* list : {&incoming_invitations_, &outgoing_invitations_}) {
    auto found = std::ranges::find(*list, asked.invitation_id, &soc::parties::Invitation::id);
    if (found != list->end()) return soc::Reply{reply::Invitation{*found}};
  }
  return refused(soc::Problem::gone);
}

Outcome SocialWorld::operator()(const action::JoinFriendParty& asked) {
  const auto* known = friend_of(asked.player_id);
  if (known == nullptr) return refused(soc::Problem::not_found);
  if (party_ && !asked.leave) return refused(soc::Problem::already_in_party);
  // Being in a party with this friend already is a conflict, even when the request agrees to
  // leave.
  if (party_ &&
      std::ranges::any_of(party_->members, [&](const auto& m) { return m.player.id == asked.player_id; }))
    return refused(soc::Problem::conflict);
  // The friend's party is made up on the spot, under a new id, with the friend as leader and the
  // demo player as second member.
  soc::parties::Party joined{
      next_id("party"), asked.player_id, 4, 1, false, {{known->player, 0, true}, {me_, 1, std::nullopt}},
      std::nullopt};
  // The party plays whatever game the friend's presence shows; without one it starts with no
  // activity.
  if (known->presence && known->presence->game_id)
    joined.activity =
        soc::parties::Activity{*known->presence->game_id, known->presence->game_title, asked.player_id};
  join_party(std::move(joined));
  return soc::Reply{reply::Party{*party_}};
}

Outcome SocialWorld::operator()(const action::CurrentParty&) {
  if (!party_) return refused(soc::Problem::not_found);
  return soc::Reply{reply::Party{*party_}};
}

Outcome SocialWorld::operator()(const action::Party& asked) {
  if (!party_ || party_->id != asked.party_id) return refused(soc::Problem::not_found);
  return soc::Reply{reply::Party{*party_}};
}

Outcome SocialWorld::operator()(const action::LeaveParty& asked) {
  if (auto problem = check_party(asked.party_id, asked.version)) return refused(*problem);
  party_.reset();
  // The chat is one list for whichever party is current, and PartyChat does not filter it by
  // party. Messages left here would still be present when the next party begins.
  party_chat_.clear();
  return done();
}

Outcome SocialWorld::operator()(const action::DisbandParty& asked) {
  if (auto problem = check_party(asked.party_id, asked.version)) return refused(*problem);
  if (!leads_party()) return refused(soc::Problem::not_party_leader);
  party_.reset();
  party_chat_.clear();
  // Disbanding drops the sent invitations too, which LeaveParty does not do. Friends whose answers
  // are still queued then find no invitation and join nothing.
  outgoing_invitations_.clear();
  return done();
}

Outcome SocialWorld::operator()(const action::KickPartyMember& asked) {
  if (auto problem = check_party(asked.party_id, asked.version)) return refused(*problem);
  if (!leads_party()) return refused(soc::Problem::not_party_leader);
  // The leader cannot be removed this way, so the demo player stays among the members; LeaveParty
  // and DisbandParty are the ways out.
  if (asked.member_id == me_.id) return refused(soc::Problem::invalid_request);
  const auto removed =
      std::erase_if(party_->members, [&](const auto& m) { return m.player.id == asked.member_id; });
  // The number of entries erased tells whether the id was a member, so the version moves on only
  // when someone was really removed.
  if (removed == 0) return refused(soc::Problem::not_found);
  ++party_->version;
  return done();
}

Outcome SocialWorld::operator()(const action::TransferPartyLeader& asked) {
  if (auto problem = check_party(asked.party_id, asked.version)) return refused(*problem);
  if (!leads_party()) return refused(soc::Problem::not_party_leader);
  // Keeps leader_id naming someone in the party. Naming the present leader passes as well, and
  // still raises the version.
  if (std::ranges::none_of(party_->members, [&](const auto& m) { return m.player.id == asked.member_id; }))
    return refused(soc::Problem::not_found);
  party_->leader_id = asked.member_id;
  ++party_->version;
  return done();
}

Outcome SocialWorld::operator()(const action::SetPartyActivity& asked) {
  // Before inviting to a game without a party: the party starts with that game.
  if (!party_ && !asked.party_id) (void)(*this)(action::CreateParty{});
  // Past this line a party surely exists: either it was there, or it was created above, or this
  // check has returned. The lines below rely on that when they dereference it.
  if (asked.party_id && (!party_ || party_->id != *asked.party_id)) return refused(soc::Problem::not_found);
  // The version is optional here: when it is left out, the change applies to whatever version the
  // party has.
  if (asked.version && *asked.version != party_->version) return refused(soc::Problem::conflict);
  if (!leads_party()) return refused(soc::Problem::not_party_leader);
  // A request without a game clears the activity. With one, the title stays empty because only the
  // id is sent.
  if (asked.game_id)
    party_->activity = soc::parties::Activity{*asked.game_id, std::nullopt, me_.id};
  else
    party_->activity.reset();
  ++party_->version;
  return done();
}

Outcome SocialWorld::operator()(const action::PartyChat& asked) {
  if (!party_ || party_->id != asked.party_id) return refused(soc::Problem::not_found);
  reply::PartyChat chat{"chat-" + party_->id, {}};
  // `after` is exclusive: with 5, messages 4 and 5 are left out and 6 is sent. Without it the
  // whole chat is returned, oldest first as stored.
  for (const auto& message : party_chat_)
    if (!asked.after || message.sequence > *asked.after) chat.messages.push_back(message);
  return soc::Reply{std::move(chat)};
}

Outcome SocialWorld::operator()(const action::SendPartyMessage& asked) {
  if (!party_ || party_->id != asked.party_id) return refused(soc::Problem::not_found);
  if (!text_allowed(asked.text)) return refused(soc::Problem::text_not_allowed);
  post_party_chat(me_.id, asked.text);
  // Reads back the message just added, so it has to come straight after the post. It is a copy,
  // and the reply keeps it whatever happens to the chat later.
  const auto posted = party_chat_.back();
  // Another member answers in the chat.
  for (const auto& member : party_->members) {
    if (member.player.id == me_.id) continue;
    later(kAnswerTakes, [id = member.player.id, party_id = party_->id](SocialWorld& world) {
      // The player may have left or changed party while the answer was waiting; comparing ids
      // keeps it out of another party's chat.
      if (!world.party_ || world.party_->id != party_id) return;
      world.post_party_chat(id, "On my way!");
    });
    // One answer per message is enough, so only the first other member in the list replies. A
    // player alone in the party gets none.
    break;
  }
  return soc::Reply{reply::PartyMessage{posted}};
}

// ---- direct messages ----

const SocialWorld::HandedCursor* SocialWorld::handed(const std::string& cursor, std::string_view list) const {
  // A cursor counts only for the list it was handed out for. One from another player's thread or
  // from the inbox gives nullptr, which the callers answer with invalid_request.
  const auto found = cursors_.find(cursor);
  return found != cursors_.end() && found->second.list == list ? &found->second : nullptr;
}

Outcome SocialWorld::operator()(const action::Thread& asked) {
  auto found =
      std::ranges::find_if(conversations_, [&](const auto& c) { return c.peer.id == asked.player_id; });
  // Refused only when there is neither a conversation nor a friendship. A friend with no messages
  // yet gets an empty thread, and a former friend's old messages stay readable.
  if (found == conversations_.end() && !knows_friend(asked.player_id))
    return refused(soc::Problem::not_found);
  reply::Thread thread{{}, std::nullopt, true};
  if (found == conversations_.end()) return soc::Reply{std::move(thread)};
  // Newest first, a page at a time; the cursor is one this world handed out.
  std::int64_t before = std::numeric_limits<std::int64_t>::max();
  if (asked.cursor) {
    const HandedCursor* cursor = handed(*asked.cursor, "thread:" + asked.player_id);
    if (cursor == nullptr) return refused(soc::Problem::invalid_request);
    before = cursor->before;
  }
  // With messages 1 to 45, the first page holds 45 to 26 and its cursor says before 26; the second
  // holds 25 to 6; the third holds 5 to 1 and has no cursor.
  for (auto message = found->messages.rbegin(); message != found->messages.rend(); ++message) {
    if (message->sequence >= before) continue;
    // Tested before adding, so a cursor is made only once an older message beyond the page has
    // been met. A thread of exactly 20 messages ends without one.
    if (thread.messages.size() == kPage) {
      thread.cursor = fmt::format("{}:{}", asked.player_id, thread.messages.back().sequence);
      cursors_[*thread.cursor] = {
          .list = "thread:" + asked.player_id, .before = thread.messages.back().sequence, .after = {}};
      break;
    }
    thread.messages.push_back(*message);
  }
  return soc::Reply{std::move(thread)};
}

Outcome SocialWorld::operator()(const action::ThreadAfter& asked) {
  auto found =
      std::ranges::find_if(conversations_, [&](const auto& c) { return c.peer.id == asked.player_id; });
  // Unlike Thread, this refuses a friend with whom there is no conversation yet.
  if (found == conversations_.end()) return refused(soc::Problem::not_found);
  reply::Thread thread{{}, std::nullopt, true};
  // Newest first like Thread, but not paged: everything above the asked sequence comes in one
  // reply.
  for (auto message = found->messages.rbegin(); message != found->messages.rend(); ++message)
    if (message->sequence > asked.after) thread.messages.push_back(*message);
  return soc::Reply{std::move(thread)};
}

Outcome SocialWorld::operator()(const action::SendMessage& asked) {
  const auto* peer = player(asked.player_id);
  // Writing needs a present friendship; an old conversation alone is not enough.
  if (peer == nullptr || !knows_friend(asked.player_id)) return refused(soc::Problem::not_found);
  if (!text_allowed(asked.text)) return refused(soc::Problem::text_not_allowed);
  const auto sent = post(conversation_with(*peer), me_.id, asked.text);
  // The friend writes back a moment later.
  later(kAnswerTakes, [id = asked.player_id](SocialWorld& world) {
    // The id is captured by copy, because the request it came from is gone when the answer plays.
    world.receive_message(id, "Sounds good! See you in game.");
  });
  return soc::Reply{reply::Sent{sent}};
}

Outcome SocialWorld::operator()(const action::RetryMessage& asked) {
  auto waiting = std::ranges::find(outbox_, asked.id, &soc::messages::Outgoing::id);
  if (waiting == outbox_.end()) return refused(soc::Problem::not_found);
  const auto* peer = player(waiting->peer_id);
  if (peer == nullptr || !knows_friend(waiting->peer_id)) {
    // The message stays in the outbox with its failure marked, so it can be retried or discarded.
    // act_on_social publishes after a refusal too, which is how this mark reaches the watches.
    waiting->failure = soc::messages::Failure::recipient_unavailable;
    return refused(soc::Problem::not_found);
  }
  // Posted before the erase, because the text is read from the outbox entry and the erase ends
  // that entry. No answer from the friend is queued here, unlike in SendMessage.
  auto sent = post(conversation_with(*peer), me_.id, waiting->text);
  outbox_.erase(waiting);
  return soc::Reply{reply::Sent{std::move(sent)}};
}

Outcome SocialWorld::operator()(const action::DiscardMessage& asked) {
  if (std::erase_if(outbox_, [&](const auto& waiting) { return waiting.id == asked.id; }) == 0)
    return refused(soc::Problem::not_found);
  return done();
}

Outcome SocialWorld::operator()(const action::MarkRead& asked) {
  auto found =
      std::ranges::find_if(conversations_, [&](const auto& c) { return c.peer.id == asked.player_id; });
  if (found == conversations_.end()) return refused(soc::Problem::not_found);
  // The read mark never moves back: at 12, a late request for 9 leaves it at 12, and the reply
  // reports 12. The messages revision below rises either way.
  found->last_read = std::max(found->last_read, asked.sequence);
  ++base_.messages_revision;
  return soc::Reply{reply::Read{found->last_read}};
}

// ---- the inbox, reports and prompts ----

Outcome SocialWorld::operator()(const action::Notifications& asked) {
  std::size_t from = 0;
  if (asked.cursor) {
    const HandedCursor* cursor = handed(*asked.cursor, "inbox");
    if (cursor == nullptr) return refused(soc::Problem::invalid_request);
    const auto last = std::ranges::find(notices_, cursor->after, &soc::inbox::Notice::id);
    // The cursor names the last notice shown, not a position, so notices added or dismissed before
    // it do not shift the next page. If that notice itself was dismissed, the next page is empty
    // and has no cursor.
    from = last == notices_.end() ? notices_.size() : static_cast<std::size_t>(last - notices_.begin()) + 1;
  }
  reply::Notifications page;
  for (std::size_t i = from; i < notices_.size() && page.items.size() < kPage; ++i)
    page.items.push_back(notices_[i]);
  // Notices can remain only if the loop stopped on a full page, so back() has an item to give.
  // With 45 notices the pages hold 20, 20 and 5, and the last has no cursor.
  if (from + page.items.size() < notices_.size()) {
    page.cursor = "after:" + page.items.back().id;
    cursors_[*page.cursor] = {.list = "inbox", .before = 0, .after = page.items.back().id};
  }
  return soc::Reply{std::move(page)};
}

Outcome SocialWorld::operator()(const action::ReadNotification& asked) {
  auto notice = std::ranges::find(notices_, asked.id, &soc::inbox::Notice::id);
  if (notice == notices_.end()) return refused(soc::Problem::not_found);
  // Reading a notice again succeeds but leaves the revision alone, since nothing changed.
  if (!notice->read) {
    notice->read = true;
    ++base_.inbox_revision;
  }
  return done();
}

Outcome SocialWorld::operator()(const action::DismissNotification& asked) {
  if (std::erase_if(notices_, [&](const auto& notice) { return notice.id == asked.id; }) == 0)
    return refused(soc::Problem::not_found);
  ++base_.inbox_revision;
  return done();
}

Outcome SocialWorld::operator()(const action::Report& asked) {
  // The kind is part of the key, so a player and another kind of target with the same id count as
  // separate reports.
  const std::string key = fmt::format("{}:{}", static_cast<int>(asked.target.kind), asked.target.id);
  // insert tells whether the key was new; a repeated report is accepted and answered as already
  // open.
  const bool already_open = !reported_.insert(key).second;
  return soc::Reply{reply::Reported{already_open}};
}

Outcome SocialWorld::operator()(const action::PartyPresented& asked) {
  // A late or repeated confirmation succeeds too, but the id check keeps it from clearing a newer
  // presentation.
  if (base_.presentation && base_.presentation->request_id == asked.request_id) base_.presentation.reset();
  return done();
}

Outcome SocialWorld::operator()(const action::DecideConsent& asked) {
  if (!base_.consent || base_.consent->request_id != asked.request_id)
    return refused(soc::Problem::not_found);
  using soc::consent::ConsentDecision;
  // Dismissing closes the prompt without recording a choice, so the game's microphone entry and
  // its revision stay as they were.
  if (base_.consent->microphone && asked.decision != ConsentDecision::dismiss) {
    auto& microphone = microphones_[base_.consent->game_id];
    // The right-hand side is built before it is assigned, so it still reads the old revision. An
    // entry just created by the lookup above starts from its default value.
    microphone = {asked.decision == ConsentDecision::allow ? "granted" : "denied", microphone.revision + 1};
  }
  base_.consent.reset();
  return done();
}

Outcome SocialWorld::operator()(const action::GameMicrophone& asked) {
  const auto found = microphones_.find(asked.game_id);
  // A game without an entry is answered with an empty value, not a refusal, while
  // SetGameMicrophone gives not_found for it.
  if (found == microphones_.end()) return soc::Reply{reply::GameMicrophone{std::nullopt}};
  return soc::Reply{reply::GameMicrophone{found->second}};
}

Outcome SocialWorld::operator()(const action::SetGameMicrophone& asked) {
  auto found = microphones_.find(asked.game_id);
  if (found == microphones_.end()) return refused(soc::Problem::not_found);
  if (found->second.revision != asked.expected_revision) return refused(soc::Problem::conflict);
  // Switching off is stored as "revoked", which keeps it apart from the "denied" that
  // DecideConsent stores when the prompt is refused.
  found->second = {asked.on ? "granted" : "revoked", found->second.revision + 1};
  return soc::Reply{reply::GameMicrophone{found->second}};
}

}  // namespace orlume::stand_in::domains
