// desktop_social through the real orlume-probe and the stand-in daemon's demo social world, as
// separate processes: what the command sends (the daemon's request log) and what the page receives.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "orlume/testing/probe_world.hpp"

namespace {

using namespace std::chrono_literals;

// The stand-in daemon on its demo data, signed in as "player-demo", under a scenario.
class SocialCommand : public ::testing::Test {
 protected:
  // The default argument keeps the fixture default-constructible, which TEST_F requires, while a
  // derived fixture can still choose another scenario.
  explicit SocialCommand(const std::string& scenario = "normal") : world_(scenario) {}
  // The check sits here and not in the constructor because ASSERT macros return from a void
  // function. A fatal failure here makes gtest skip the test body, so no request is tried on a
  // world that did not come up.
  void SetUp() override { ASSERT_TRUE(world_.ready()); }

  struct Outcome {
    std::string answer;  // the probe's last line
    std::vector<std::string> sent;
  };
  // Runs desktop_social once with the JSON text in `arguments` and pairs the last output line with
  // the requests recorded for that run. A refusal must also end with status 0, since the tests
  // that expect an `err` answer pass through the same check.
  Outcome invoke(const std::string& arguments) {
    const auto run = world_.invoke("desktop_social", arguments);
    EXPECT_EQ(run.status, 0) << run.errors;
    // Starting at size - 2 skips the newline that ends the output, so rfind stops at the one
    // before the last line: "a\nb\n" has size 4, the search from index 2 finds index 1, and the
    // line starts at 2. With a single line rfind gives npos, and npos + 1 wraps to 0, the start of
    // the text.
    std::string answer = run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1);
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return {answer, run.sent};
  }

  std::vector<std::string> requests() const { return world_.requests(); }

  // gtest builds a new fixture object for each test, so tests do not share this world, while the
  // invocations within one test do and see what earlier ones changed.
  orlume::testing::ProbeWorld world_;
};

class SocialCommandWithDoneReplies : public SocialCommand {
 protected:
  // Under this scenario a thread request is answered with a bare `done`, which the test on
  // mismatched replies relies on.
  SocialCommandWithDoneReplies() : SocialCommand("social-done") {}
};

// Builds the exact text expected in the request log, so member order and spacing count. The three
// closing braces end `social`, `command` and the envelope; `action` must already be complete JSON
// for the result to be, and `player` is inserted without escaping.
std::string sent(const std::string& action, const std::string& player = "player-demo") {
  return R"({"version":16,"command":{"social":{"player_id":")" + player + R"(","action":)" + action + "}}}";
}

struct Case {
  const char* why;
  std::string arguments;
  std::string sent;    // the one request, or empty when nothing may be sent
  std::string answer;  // the start of the probe's answer line
};

// `invoke` is protected in the fixture, so this free function cannot call it itself. The test
// passes a lambda, which may, because a TEST_F body is a member of a class derived from the
// fixture.
void expect_cases(SocialCommand& fixture, auto invoke, const std::vector<Case>& cases) {
  (void)fixture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const auto outcome = invoke(c.arguments);
    // Only the beginning is compared, so a row can leave out the tail of a long answer, such as
    // the variants listed after "expected one of".
    EXPECT_EQ(outcome.answer.substr(0, c.answer.size()), c.answer) << outcome.answer;
    // The whole list is compared, so a second request fails the row just as a missing one does.
    EXPECT_EQ(outcome.sent, c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent});
  }
}

// The first four rows fail on their arguments, so nothing is sent. The others show that the
// command writes the request anew instead of copying the page's text: the unknown `x` is dropped,
// and `kind` comes first even where the page put `playerId` before it. Whether the player is
// signed in is left to the daemon, which is why those requests appear as sent and come back
// refused.
TEST_F(SocialCommand, ItForwardsTheRequestWrittenInFullAndAnswersTheReplyOrTheProblemCode) {
  expect_cases(
      *this, [this](const std::string& arguments) { return invoke(arguments); },
      {
          {"no arguments: playerId is read first", "{}", "",
           R"(err "invalid args `playerId` for command `desktop_social`: command desktop_social missing required key playerId")"},
          {"no action", R"({"playerId":"player-demo"})", "",
           R"(err "invalid args `action` for command `desktop_social`: command desktop_social missing required key action")"},
          {"a player id that is not a string", R"({"playerId":42,"action":{"kind":"refresh"}})", "",
           R"(err "invalid args `playerId` for command `desktop_social`: invalid type: integer `42`, expected a string")"},
          {"a request that does not read", R"({"playerId":"player-demo","action":{"kind":"befriend"}})", "",
           R"(err "invalid args `action` for command `desktop_social`: unknown variant `befriend`, expected one of)"},
          {"a kind without members", R"({"playerId":"player-demo","action":{"kind":"refresh","x":1}})",
           sent(R"({"kind":"refresh"})"), R"(ok {"kind":"done"})"},
          {"an absent cursor is sent as null",
           R"({"playerId":"player-demo","action":{"playerId":"player-mira","kind":"thread"}})",
           sent(R"({"kind":"thread","playerId":"player-mira","cursor":null})"),
           R"(ok {"kind":"thread","messages":[{"id":"message-mira-1","sequence":1,"senderId":"player-mira",)"},
          {"a refusal is its problem code",
           R"({"playerId":"player-demo","action":{"kind":"lookup_handle","handle":"nobody"}})",
           sent(R"({"kind":"lookup_handle","handle":"nobody"})"), R"(err "not_found")"},
          {"a player who is not signed in", R"({"playerId":"player-else","action":{"kind":"friend_code"}})",
           sent(R"({"kind":"friend_code"})", "player-else"), R"(err "sign_in_required")"},
          {"an empty player id is forwarded as it is", R"({"playerId":"","action":{"kind":"rivals"}})",
           sent(R"({"kind":"rivals"})", ""), R"(err "sign_in_required")"},
      });
}

TEST_F(SocialCommand, TheDemoWorldAnswersFromWhatItHoldsAndChangesWithEachRequest) {
  const auto social = [](const std::string& action) {
    return R"({"playerId":"player-demo","action":)" + action + "}";
  };
  // The order matters. Rotating the friend code with revision 0 is a conflict and leaves revision
  // 1 in place, so the next step succeeds and gives 2. The microphone goes from missing at 1 to
  // granted at 2, and the second report on player-grim finds the first still open although its
  // reason differs. The first lookup shows that a handle's leading @ and letter case are ignored.
  const std::vector<std::pair<std::string, std::string>> steps = {
      {social(R"({"kind":"lookup_handle","handle":"@Nova"})"),
       R"(ok {"kind":"player","player":{"id":"player-nova","displayName":"Nova Reyes","handle":"nova"},"relationship":"none"})"},
      {social(R"({"kind":"resolve_friend_code","code":"CODE-QUILL"})"),
       R"(ok {"kind":"player","player":{"id":"player-quill","displayName":"Quill Hart","handle":"quill"},"relationship":"none"})"},
      {social(R"({"kind":"lookup_handle","handle":"grim"})"), R"(err "not_found")"},
      {social(R"({"kind":"rotate_friend_code","expectedRevision":0})"), R"(err "conflict")"},
      {social(R"({"kind":"rotate_friend_code","expectedRevision":1})"),
       R"(ok {"kind":"friend_code","code":{"code":"DEMO-7002-PL2X-9VRA","revision":2}})"},
      {social(R"({"kind":"game_microphone","gameId":"game_orbit"})"),
       R"(ok {"kind":"game_microphone","microphone":{"state":"missing","revision":1}})"},
      {social(R"({"kind":"set_game_microphone","gameId":"game_orbit","on":true,"expectedRevision":1})"),
       R"(ok {"kind":"game_microphone","microphone":{"state":"granted","revision":2}})"},
      {social(R"({"kind":"report","target":{"kind":"user","id":"player-grim"},"reason":"harassment"})"),
       R"(ok {"kind":"reported","alreadyOpen":false})"},
      {social(R"({"kind":"report","target":{"kind":"user","id":"player-grim"},"reason":"other"})"),
       R"(ok {"kind":"reported","alreadyOpen":true})"},
      {social(R"({"kind":"thread","playerId":"player-sol","cursor":"player-sol:9"})"),
       R"(err "invalid_request")"},
      {social(R"({"kind":"accept_party_invitation","invitationId":"invitation-tove-1","version":2})"),
       R"(err "conflict")"},
      {social(R"({"kind":"decide_consent","requestId":"nothing-asked","decision":"allow"})"),
       R"(err "not_found")"},
  };
  // Whole answers must match here, not just their beginnings, and a mismatch does not stop the
  // later steps.
  for (const auto& [arguments, answer] : steps) EXPECT_EQ(invoke(arguments).answer, answer) << arguments;
}

TEST_F(SocialCommand, ARequestOverItsSizeLimitIsNotSentAndOneAtTheLimitIs) {
  // `sent` closes the envelope right after this unfinished action, so the string is 129 bytes
  // long: 126 that precede the text, then the three braces.
  const std::string before = sent(R"({"kind":"send_message","playerId":"player-mira","text":")");
  const std::string after = R"("})";
  const auto message = [](std::size_t length) {
    return R"({"playerId":"player-demo","action":{"kind":"send_message","playerId":"player-mira","text":")" +
           std::string(length, 'a') + R"("}})";
  };
  // `before` ends with the envelope's closing "}}}", which follows the text's closing `after`.
  const std::size_t at_limit = 32'768 - (before.size() - 3) - after.size() - 3;
  auto over = invoke(message(at_limit + 1));
  EXPECT_EQ(over.answer, R"(err "unavailable")");
  EXPECT_TRUE(over.sent.empty()) << "nothing was written";
  auto at = invoke(message(at_limit));
  // Fatal, because front() on an empty vector is undefined.
  ASSERT_EQ(at.sent.size(), 1u);
  EXPECT_EQ(at.sent.front().size(), 32'768u) << "the request body as the daemon logged it";
  EXPECT_EQ(at.answer, R"(err "text_not_allowed")") << "the demo world refuses texts over 4,000 characters";
}

TEST_F(SocialCommand, AMessageIsMeasuredInCharactersAsThePageCountsThem) {
  const auto message = [](const std::string& text) {
    return R"({"playerId":"player-demo","action":{"kind":"send_message","playerId":"player-mira","text":")" +
           text + R"("}})";
  };
  std::string cyrillic;
  for (int i = 0; i < 2'500; ++i) cyrillic += "\u0436";  // 2,500 characters, 5,000 bytes
  std::string emoji;
  for (int i = 0; i < 1'000; ++i) emoji += "\U0001F3AE";  // 1,000 characters, 4,000 bytes
  // The rows tell a count of characters from a count of bytes. The Cyrillic text is 5,000 bytes
  // and the emoji with one `a` 4,001, both over 4,000 as bytes, yet both are accepted. The last
  // row has 2,001 + 2,000 = 4,001 characters and is refused; its substr takes 4,002 bytes, two per
  // letter, so no letter is cut in half.
  const struct {
    const char* why;
    std::string text;
    std::string answer;
  } cases[] = {
      {"2,500 Cyrillic characters", cyrillic, R"(ok {"kind":"sent")"},
      {"1,000 characters of four bytes each", emoji + "a", R"(ok {"kind":"sent")"},
      {"exactly 4,000 characters", std::string(4'000, 'a'), R"(ok {"kind":"sent")"},
      {"4,001 characters", std::string(4'001, 'a'), R"(err "text_not_allowed")"},
      {"2,001 two-byte characters past 4,000 with plain ones",
       cyrillic.substr(0, 2 * 2'001) + std::string(2'000, 'a'), R"(err "text_not_allowed")"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(invoke(message(c.text)).answer.substr(0, c.answer.size()), c.answer) << c.why;
}

TEST_F(SocialCommand, ACursorIsTakenOnlyForTheListThatHandedItOut) {
  const auto social = [](const std::string& action) {
    return R"({"playerId":"player-demo","action":)" + action + "}";
  };
  // Returns the text between the quotes after `"cursor":`, or an empty string when there is none.
  // The key includes the opening quote, so a null cursor on the last page also counts as none.
  const auto cursor_of = [](const std::string& answer) {
    const std::string key = R"("cursor":")";
    const auto at = answer.find(key);
    return at == std::string::npos
               ? std::string()
               : answer.substr(at + key.size(), answer.find('"', at + key.size()) - at - key.size());
  };
  // Mira's thread grows past one page of 20, and each of her answers is a notice in the inbox.
  for (int i = 0; i < 21; ++i)
    ASSERT_EQ(invoke(social(R"({"kind":"send_message","playerId":"player-mira","text":"ping"})"))
                  .answer.substr(0, 16),
              R"(ok {"kind":"sent)");
  const std::string thread_cursor =
      cursor_of(invoke(social(R"({"kind":"thread","playerId":"player-mira"})")).answer);
  ASSERT_FALSE(thread_cursor.empty()) << "a second page of Mira's thread";
  std::string inbox_cursor;
  // Mira's answers arrive some time after the messages, so the inbox is asked again until it has a
  // second page. The pauses add up to at most 10 seconds, and the loop ends at the first cursor
  // found.
  for (int tries = 0; tries < 100 && inbox_cursor.empty(); ++tries) {
    inbox_cursor = cursor_of(invoke(social(R"({"kind":"notifications"})")).answer);
    if (inbox_cursor.empty()) std::this_thread::sleep_for(100ms);
  }
  ASSERT_FALSE(inbox_cursor.empty()) << "a second page of the inbox once Mira has answered";

  // Both cursors are real ones, so a refusal comes from using them on the wrong list and not from
  // a malformed value. The first and last rows are the counterpart: the same two cursors work
  // where they were handed out.
  const struct {
    const char* why;
    std::string action;
    std::string answer;
  } cases[] = {
      {"Mira's cursor in her own thread",
       R"({"kind":"thread","playerId":"player-mira","cursor":")" + thread_cursor + "\"}",
       R"(ok {"kind":"thread","messages":[{)"},
      {"Mira's cursor in Sol's thread",
       R"({"kind":"thread","playerId":"player-sol","cursor":")" + thread_cursor + "\"}",
       R"(err "invalid_request")"},
      {"a thread's cursor in the inbox", R"({"kind":"notifications","cursor":")" + thread_cursor + "\"}",
       R"(err "invalid_request")"},
      {"the inbox's cursor in a thread",
       R"({"kind":"thread","playerId":"player-mira","cursor":")" + inbox_cursor + "\"}",
       R"(err "invalid_request")"},
      {"the inbox's cursor in the inbox", R"({"kind":"notifications","cursor":")" + inbox_cursor + "\"}",
       R"(ok {"kind":"notifications")"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(invoke(social(c.action)).answer.substr(0, c.answer.size()), c.answer) << c.why;
}

// The page asked for a thread, yet `done` is passed on as an ok answer: the command does not match
// the kind of a reply to the kind of the request.
TEST_F(SocialCommandWithDoneReplies, AReplyThatDoesNotFitTheRequestReachesThePageUnchanged) {
  const auto outcome =
      invoke(R"({"playerId":"player-demo","action":{"kind":"thread","playerId":"player-mira"}})");
  EXPECT_EQ(outcome.answer, R"(ok {"kind":"done"})");
  EXPECT_EQ(outcome.sent,
            std::vector<std::string>{sent(R"({"kind":"thread","playerId":"player-mira","cursor":null})")});
}

TEST(SocialCommandWithoutDaemon, EveryRequestIsAnsweredUnavailable) {
  const orlume::testing::ProbeWorld world(orlume::testing::no_daemon);
  // `run` takes the full argument list, and the comparison covers the entire output, so the error
  // must be its only line.
  const auto run = world.run({"invoke", "desktop_social", R"({"playerId":"p","action":{"kind":"refresh"}})"});
  EXPECT_EQ(run.out, "err \"unavailable\"\n");
}

}  // namespace
