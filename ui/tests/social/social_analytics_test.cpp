// The five social requests that count for product analytics, through desktop_social against the
// stand-in daemon's social world: each answered with a reply records its event at the loopback
// batch endpoint; a refusal, and every other kind, records nothing.

#include <gtest/gtest.h>

#include <string>

#include "analytics_application.hpp"
#include "orlume/core/json/parse.hpp"

namespace orlume::native::test {
namespace {

// The user id must be the same in the account, the library, the social world and the requests
// below, because they all describe one signed-in player.
const std::string kSignedIn =
    R"({"revision":2,"status":"signed_in","player":{"userId":"user_1","name":"Player","handle":"player"},"problem":null})";
const std::string kLibrary = orlume::testing::library_snapshot({}, 1, "user_1");

// A friend playing a game, a friend request and a party invitation waiting.
const std::string kSocialWorld =
    R"({"revision":1,"availability":"available","playerId":"user_1","live":true,)"
    R"("friends":[{"player":{"id":"p-mira","displayName":"Mira"},"presence":{"state":"playing","gameId":"game_orbit"}}],)"
    R"("incomingRequests":[{"player":{"id":"p-kit","displayName":"Kit"},"direction":"incoming"},)"
    R"({"player":{"id":"p-ada","displayName":"Ada"},"direction":"incoming"}],"outgoingRequests":[],"blocked":[],)"
    R"("incomingInvitations":[{"id":"inv-1","version":1,"direction":"incoming","player":{"id":"p-jun","displayName":"Jun"},)"
    R"("partyId":"party-jun","leaderId":"p-jun","memberCount":1,"memberLimit":4}],"outgoingInvitations":[],)"
    R"("conversations":[],"outbox":[],"messagesUnread":0,"inboxUnread":0,"messagesRevision":0,)"
    R"("partyChatRevision":0,"inboxRevision":0})";

std::string source_of(const json::Value& event) {
  const json::Value* properties = event.find("properties");
  const json::Value* source = properties == nullptr ? nullptr : properties->find("source");
  return source != nullptr && source->is_string() ? source->as_string() : "<none>";
}

// The requests form one story and their order matters: the player creates a party, invites Mira,
// leaves for Mira's party, then leaves that one for Jun's. Each step relies on the membership the
// previous one left behind.
TEST(SocialAnalytics, EachOfTheFiveKindsRecordsItsEventOnceTheDaemonReplies) {
  AnalyticsApplication application;
  application.set_up();
  application.sign_in_adult();
  auto connected =
      application.connect({.accounts = {kSignedIn}, .libraries = {kLibrary}, .social = kSocialWorld});
  ASSERT_TRUE(connected.ok) << connected.json;

  // The action is pasted into the request as it is, so it must be a complete JSON object.
  const auto social = [&](const std::string& action) {
    return application.headless.call("desktop_social", R"({"playerId":"user_1","action":)" + action + "}");
  };
  // Replies first, each kind once; then refusals and kinds that count for nothing.
  EXPECT_TRUE(social(R"({"kind":"create_party"})").ok);
  EXPECT_TRUE(social(R"({"kind":"invite_to_party","playerIds":["p-mira"]})").ok);
  // The player already belongs to the party created above, so joining a friend's has to say that
  // the current one is left.
  const auto joined = social(R"({"kind":"join_friend_party","playerId":"p-mira","leave":true})");
  ASSERT_TRUE(joined.ok) << joined.json;
  const auto party = json::parse(joined.json);
  ASSERT_TRUE(party.has_value());
  // Both pointers refer into `party`, which must stay alive until the next request has been built.
  // That request names the party being left by its id and version, which are known only from this
  // reply.
  const json::Value* id = party->find("party")->find("id");
  const json::Value* version = party->find("party")->find("version");
  const auto accepted =
      social(R"({"kind":"accept_party_invitation","invitationId":"inv-1","version":1,"leave":{"partyId":")" +
             id->as_string() + R"(","version":)" + std::string(version->number_text()) + "}}");
  EXPECT_TRUE(accepted.ok) << accepted.json;
  EXPECT_TRUE(social(R"({"kind":"answer_friend_request","playerId":"p-kit","answer":"accept"})").ok);

  // Declining is the same kind of request as the acceptance above and also succeeds, but only an
  // acceptance counts.
  EXPECT_TRUE(social(R"({"kind":"answer_friend_request","playerId":"p-ada","answer":"decline"})").ok);
  // By now the player is in Jun's party, which is why creating another is refused.
  const auto refused = social(R"({"kind":"create_party"})");
  EXPECT_EQ(refused.json, R"("already_in_party")") << "refused: no event";
  EXPECT_TRUE(social(R"({"kind":"rivals"})").ok);

  // Events arrive at the endpoint after the calls have returned, so the test waits for the last
  // one it expects before comparing the list.
  ASSERT_TRUE(
      application.eventually([&] { return application.received("friend_request_accepted").has_value(); }));
  // The comparison is exact, so an extra event from the decline, the refusal or "rivals" would
  // fail it. "app_opened" comes from the application's start, not from a social request.
  EXPECT_EQ(application.received_names(),
            (std::vector<std::string>{"app_opened", "party_created", "party_invite_sent", "party_joined",
                                      "party_joined", "friend_request_accepted"}));
  // Two different requests record "party_joined", and only the source tells them apart: "friend"
  // for joining Mira's party, "invite" for accepting Jun's invitation, in that order.
  std::vector<std::string> sources;
  for (const auto& event : application.received_events()) {
    if (event.find("event")->as_string() == "party_joined") sources.push_back(source_of(event));
  }
  EXPECT_EQ(sources, (std::vector<std::string>{"friend", "invite"}));
}

}  // namespace
}  // namespace orlume::native::test
