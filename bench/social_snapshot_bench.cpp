// The social state as the connection meets it: a pushed state with 500 friends and 50
// conversations, and the inbox page of 200 notices the alert task reads, each read through its
// record (auth::social::Snapshot, auth::social::Reply) and written back, against boost::json parse
// and serialize of the same bytes. Measured in alternating rounds (alternating_rounds.hpp); the
// ratio kit / Boost.JSON is the median of the rounds' ratios, printed with its spread.

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <cstdio>
#include <string>

#include "alternating_rounds.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/social/reply.hpp"
#include "orlume/social/snapshot.hpp"

namespace bench {
namespace {

// The player object shared by friends, conversations and notices; equal indexes give the same
// player, so conversation 7 is with friend 7.
std::string player(std::size_t i) {
  const std::string n = std::to_string(i);
  return R"({"id":"player-)" + n + R"(","displayName":"Player Number )" + n + R"(","handle":"player)" + n +
         "\"}";
}

std::string make_state() {
  std::string friends;
  for (std::size_t i = 0; i < 500; ++i) {
    // Presence cycles through three shapes: playing with a game, online with null game fields, and
    // no presence at all. The last is the bare word null, inserted unquoted so that it becomes a
    // JSON null.
    const char* presence = i % 3 == 0
                               ? R"({"state":"playing","gameId":"game-orbit","gameTitle":"Orbit Drift"})"
                           : i % 3 == 1 ? R"({"state":"online","gameId":null,"gameTitle":null})"
                                        : "null";
    // The std::string wrapper is needed because the separator is a plain character pointer, and
    // two of those cannot be added.
    friends += (i ? "," : "") + std::string(R"({"player":)") + player(i) + R"(,"presence":)" + presence +
               R"(,"since":"2026-03-14T19:02:00Z"})";
  }
  std::string conversations;
  for (std::size_t i = 0; i < 50; ++i) {
    const std::string n = std::to_string(i);
    // The last message is one past the last read one, which agrees with unread 1: conversation 49
    // has sequence 344 and lastReadSequence 343.
    conversations +=
        (i ? "," : "") + std::string(R"({"player":)") + player(i) + R"(,"lastMessage":{"id":"message-)" + n +
        R"(","sequence":)" + std::to_string(i * 7 + 1) + R"(,"senderId":"player-)" + n +
        R"(","text":"See you in game tonight? \u00c9 bient\u00f4t!","createdAt":"2026-12-16T07:45:00Z"},)"
        R"("lastReadSequence":)" +
        std::to_string(i * 7) + R"(,"unread":1})";
  }
  // The totals are written by hand: messagesUnread 50 is one for each conversation above, and
  // inboxUnread 200 matches the notices of make_inbox_page. Change them together with the loop
  // bounds.
  return R"({"revision":42,"availability":"available","playerId":"player-demo","problem":null,"live":true,"friends":[)" +
         friends +
         R"(],"incomingRequests":[],"outgoingRequests":[],"blocked":[],"presenceSettings":{"shareActivity":true,"revision":3},)"
         R"("party":null,"incomingInvitations":[],"outgoingInvitations":[],"conversations":[)" +
         conversations +
         R"(],"outbox":[],"messagesUnread":50,"inboxUnread":200,"messagesRevision":9,"partyChatRevision":0,)"
         R"("inboxRevision":12,"presentation":null,"consent":null})";
}

std::string make_inbox_page() {
  std::string items;
  for (std::size_t i = 0; i < 200; ++i) {
    const std::string n = std::to_string(i);
    // Even notices are direct messages and odd ones party invites with an extra invitationId, so
    // the reader meets two subject shapes in turn.
    const std::string subject = i % 2 == 0 ? R"({"kind":"direct_message","playerId":"player-)" + n + "\"}"
                                           : R"({"kind":"party_invite","playerId":"player-)" + n +
                                                 R"(","invitationId":"invitation-)" + n + "\"}";
    items += (i ? "," : "") + std::string(R"({"id":"notice-)") + n + R"(","subject":)" + subject +
             R"(,"createdAt":"2026-12-16T08:30:00Z","read":false,"player":)" + player(i) + "}";
  }
  // The cursor names the last notice, 199, and has to follow the loop bound.
  return R"({"kind":"notifications","items":[)" + items + R"(],"cursor":"after:notice-199"})";
}

// True when the text reads as a T and the record writes to something non-empty; the output is not
// compared with the input.
template <typename T>
bool kit_round_trip(const std::string& text) {
  auto record = orlume::json::read_text<T>(text);
  if (!record) return false;
  auto written = orlume::json::write(*record);
  return written.has_value() && !written->empty();
}

// Malformed text makes parse throw instead of returning false.
bool boost_round_trip(const std::string& text) {
  return !boost::json::serialize(boost::json::parse(text)).empty();
}

}  // namespace
}  // namespace bench

int main() {
  const std::string state = bench::make_state();
  const std::string inbox = bench::make_inbox_page();
  constexpr int rounds = 11;
  constexpr int runs = 40;
  bool kit_ok = true;
  bool boost_ok = true;
  const bench::Rounds measured = bench::alternating_rounds(
      2, rounds,
      {[&] {
         return bench::seconds_for(runs, [&] {
           // The round trip stands before the flag so that it still runs after an earlier failure;
           // with the flag first, && would skip the work and shorten the timing.
           kit_ok = bench::kit_round_trip<orlume::auth::social::Snapshot>(state) && kit_ok;
           kit_ok = bench::kit_round_trip<orlume::auth::social::Reply>(inbox) && kit_ok;
         });
       },
       [&] {
         return bench::seconds_for(runs, [&] {
           boost_ok = bench::boost_round_trip(state) && bench::boost_round_trip(inbox) && boost_ok;
         });
       }});
  // Checked before anything is printed, so a failed round trip gives no figures.
  if (!kit_ok || !boost_ok) {
    std::printf("social state: the documents did not read and write back alike\n");
    return 1;
  }
  std::printf(
      "social state: %.1f KiB state (500 friends, 50 conversations) and %.1f KiB inbox page (200 notices)\n",
      static_cast<double>(state.size()) / 1024, static_cast<double>(inbox.size()) / 1024);
  // One run covers both documents, so each figure is for the state and the inbox page together: a
  // median of 0.08 s over 40 runs prints as 2 ms.
  std::printf("  read + write through the records %.3f ms, boost::json parse + serialize %.3f ms\n",
              measured.of(0).median / runs * 1e3, measured.of(1).median / runs * 1e3);
  std::printf("  ratio kit / boost: %s\n", bench::describe(measured.ratio(0, 1), rounds).c_str());
  return 0;
}
