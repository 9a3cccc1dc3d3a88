// The security check on the headless backend: the navigation rule's parts as tables, the slot's
// states, and the window as the application opens it, with the test playing the page and the player.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/core/secret.hpp"
#include "orlume/native/auth/challenge.hpp"
#include "orlume/testing/headless_application.hpp"
#include "orlume/testing/released_memory.hpp"

namespace {

namespace challenge = orlume::native::auth::challenge;
using orlume::auth::PasswordAttemptId;
using orlume::auth::Problem;

// The .invalid names are reserved and never resolve, so an address from this file cannot reach a
// real host.
const challenge::Site kSite{.website_origin = "https://site.invalid", .captcha_host = "captcha.invalid"};
constexpr std::string_view kNonce = "0b7e1d35-58a0-4ef1-9a3c-39a0688b0264";
// Built at start-up from kSite, so it must stay below it: objects in one source file are
// initialised in the order they are written.
const std::string kStart = challenge::start_address(kSite, kNonce);
const std::string kComplete = "https://site.invalid/auth/native-challenge/complete";

// The start page is matched as a whole address, so another nonce or the bare site is refused,
// while the captcha host may show whatever path, query or fragment it likes. Scheme, host, port
// and user part must still fit: port 443 is https's default and passes, 444 does not, and neither
// does a subdomain.
TEST(ChallengeRules, AllowOnlyTheStartPageCaptchaFramesAndBlankFrames) {
  struct Case {
    std::string target;
    bool allowed;
  };
  const Case cases[] = {
      {kStart, true},
      {"https://site.invalid/auth/native-challenge?nonce=other", false},
      {"https://site.invalid/", false},
      {"https://captcha.invalid/any/path?q#f", true},
      {"https://captcha.invalid:443/x", true},
      {"https://captcha.invalid:444/x", false},
      {"http://captcha.invalid/x", false},
      {"https://user@captcha.invalid/x", false},
      {"https://a:b@captcha.invalid/x", false},
      {"https://sub.captcha.invalid/x", false},
      {"about:blank", true},
      {"about:srcdoc", true},
      {"about:blank#x", false},
      {"not a url", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(challenge::allowed_navigation(kSite, kStart, c.target), c.allowed) << c.target;
}

// The fragment is free here, present or not, because its content is judged later by completion().
// A bare "?" already counts as a query, and a trailing slash makes another path.
TEST(ChallengeRules, ACompletionIsTheExactPathOnTheStartOriginWithoutAQuery) {
  struct Case {
    std::string target;
    bool completion;
  };
  const Case cases[] = {
      {kComplete + "#x", true},
      {kComplete, true},
      {kComplete + "?#x", false},
      {kComplete + "?a=1#x", false},
      {kComplete + "/#x", false},
      {"https://site.invalid:8443/auth/native-challenge/complete#x", false},
      {"https://u@site.invalid/auth/native-challenge/complete#x", false},
      {"http://site.invalid/auth/native-challenge/complete#x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(challenge::is_completion(kStart, c.target), c.completion) << c.target;
}

// The result has two levels. The outer one is empty when the fragment is no answer to this
// request, such as a wrong nonce or an unknown member; the inner one holds either the token or the
// problem to report.
TEST(ChallengeRules, TheFragmentGivesATokenAProblemOrNothing) {
  const std::string nonce(kNonce);
  // At most one of `token` and `problem` is set in a row; with neither, completion() must give
  // nothing.
  struct Case {
    std::string why;
    std::string fragment;
    std::optional<std::string> token;  // the token it gives
    std::optional<Problem> problem;    // or the problem
  };
  // A bad token is still an answer and ends in captcha_failed, whereas a malformed set of members
  // is ignored. The two long rows fix the limit from both sides: 2,048 bytes pass and 2,049 fail.
  // Decoding comes before the token is judged, so "a%21c" gives "a!c" and "a+b" fails for its
  // space.
  const Case cases[] = {
      {"a token", "nonce=" + nonce + "&token=abc", "abc", {}},
      {"members in any order, escapes decoded", "token=a%21c&nonce=" + nonce, "a!c", {}},
      {"a plus is a space, which no token holds",
       "nonce=" + nonce + "&token=a+b",
       {},
       Problem::captcha_failed},
      {"an empty token", "nonce=" + nonce + "&token=", {}, Problem::captcha_failed},
      {"a token of 2,049 bytes",
       "nonce=" + nonce + "&token=" + std::string(2'049, 'x'),
       {},
       Problem::captcha_failed},
      {"a token of 2,048 bytes",
       "nonce=" + nonce + "&token=" + std::string(2'048, 'x'),
       std::string(2'048, 'x'),
       {}},
      {"error cancelled", "nonce=" + nonce + "&error=cancelled", {}, Problem::cancelled},
      {"error unavailable", "nonce=" + nonce + "&error=unavailable", {}, Problem::captcha_failed},
      {"another error", "nonce=" + nonce + "&error=other", {}, {}},
      {"a third member", "nonce=" + nonce + "&token=abc&x=1", {}, {}},
      {"the nonce twice", "nonce=" + nonce + "&nonce=" + nonce + "&token=abc", {}, {}},
      {"another nonce", "nonce=x&token=abc", {}, {}},
      {"another member", "nonce=" + nonce + "&tok=abc", {}, {}},
      {"no pairs", "&&", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    auto outcome = challenge::completion(kNonce, kComplete + "#" + c.fragment);
    // Asserted rather than expected, since the lines below dereference the outcome and the row's
    // own optional.
    ASSERT_EQ(outcome.has_value(), c.token || c.problem);
    if (!outcome) continue;
    if (c.token) {
      ASSERT_TRUE(outcome->has_value());
      EXPECT_EQ((*outcome)->secret().view(), *c.token);
    } else {
      ASSERT_FALSE(outcome->has_value());
      EXPECT_EQ(outcome->error(), *c.problem);
    }
  }
  EXPECT_FALSE(challenge::completion(kNonce, kComplete).has_value()) << "no fragment";
}

// The completion address carries the token: reading it leaves no copy in a released buffer, whether
// the token is taken or refused, whatever its length or escapes.
TEST(ChallengeRules, ReadingACompletionLeavesNoCopyOfTheTokenInReleasedMemory) {
  // `watched` must be a stretch that decoding leaves alone, so that one search finds the raw and
  // the decoded copy. "tk%21-escaped-5e4d3c2b1a09f8e7" becomes "tk!-escaped-…", and so the part
  // from "-escaped" on is watched.
  struct Case {
    const char* why;
    std::string_view fragment_token;  // as the address writes it
    std::string_view watched;         // a part that reads the same escaped and unescaped
    bool taken;
  } cases[] = {
      {"a short token, taken", "tk-7f3Kq9", "tk-7f3Kq9", true},
      {"a long token, taken", "tk-5e4d3c2b1a09f8e7d6c5b4a3928170f6e5d4", "tk-5e4d3c2b1a09f8e7d6c5", true},
      {"escapes decoded", "tk%21-escaped-5e4d3c2b1a09f8e7", "-escaped-5e4d3c2b1a09f8e7", true},
      {"a token with a space, refused", "tk+with-space-5e4d3c2b1a09f8e7", "with-space-5e4d3c2b1a09f8e7",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Starts before the address is built and is read after the inner block, so buffers released by
    // the destructors of `address` and `outcome` are counted too.
    orlume::testing::ReleasedMemory watch(c.watched);
    {
      // WebKit's own copy of the address, which it releases in its own way.
      std::string address = kComplete + "#nonce=" + std::string(kNonce) + "&token=";
      // The token goes in last and straight from the view: if the string has to grow here, the
      // buffer it gives up holds just the text before the token.
      address.append(c.fragment_token);
      auto outcome = challenge::completion(kNonce, address);
      // Clears the test's own copy, which would otherwise be released at the end of the block and
      // counted as a leak of completion().
      orlume::wipe(address);
      ASSERT_TRUE(outcome.has_value());
      EXPECT_EQ(outcome->has_value(), c.taken);
    }
    // Guards the next check, which would also pass with zero if the watch had seen no release at
    // all.
    EXPECT_GT(watch.released(), 0u);
    EXPECT_EQ(watch.unwiped(), 0u) << "a released buffer still held the token";
  }
}

// At the bound the fragment is read (its token is then too long for one); past it, it is not.
TEST(ChallengeRules, AFragmentIsReadUpTo8192Bytes) {
  // These 49 bytes (6 for "nonce=", 36 for the nonce, 7 for "&token=") count towards the bound.
  // The token at the bound is therefore 8,192 - 49 = 8,143 bytes, far over its own limit of 2,048,
  // which is why a fragment that is read shows up as captcha_failed.
  const std::string head = "nonce=" + std::string(kNonce) + "&token=";
  auto at_bound =
      challenge::completion(kNonce, kComplete + "#" + head + std::string(8'192 - head.size(), 'x'));
  ASSERT_TRUE(at_bound.has_value());
  EXPECT_EQ(at_bound->error(), Problem::captcha_failed);
  // One byte more and there is no outcome at all, not even a problem.
  EXPECT_FALSE(challenge::completion(kNonce, kComplete + "#" + head + std::string(8'193 - head.size(), 'x')));
}

// A request moves from start to reserve, which ties the daemon's attempt to it, then to claim,
// which hands that attempt out once, and ends with take. The calls in between try each step too
// early, twice or with the wrong nonce, and must leave the state as it was.
TEST(ChallengeSlot, HoldsOneRequestThroughItsStates) {
  challenge::Requests slot;
  challenge::Receiver first;
  // The parse result is dereferenced unchecked, so the literal has to remain a well-formed id.
  const auto id = *PasswordAttemptId::parse("00000000-0000-4000-8000-000000000001");
  EXPECT_EQ(slot.start("a", first.sender()), challenge::Start::started);
  challenge::Receiver second;
  EXPECT_EQ(slot.start("b", second.sender()), challenge::Start::busy);
  EXPECT_FALSE(slot.claim("a")) << "nothing to claim before the daemon's attempt";
  EXPECT_FALSE(slot.reserve("b", id)) << "another nonce is no request";
  EXPECT_TRUE(slot.reserve("a", id));
  EXPECT_FALSE(slot.reserve("a", id)) << "reserved once";
  EXPECT_EQ(slot.claim("a"), id);
  EXPECT_FALSE(slot.claim("a")) << "claimed once";
  // Claiming decides who may end the request: take_unclaimed() refuses from here on, while the
  // plain take() below still succeeds.
  EXPECT_FALSE(slot.take_unclaimed("a")) << "a claimed request stays for its command";
  EXPECT_TRUE(slot.current("a"));
  EXPECT_TRUE(slot.take("a"));
  EXPECT_FALSE(slot.current("a"));
}

// cancel() answers two questions: its result says whether a password flow was the latest and which
// attempt it had, and `taken` receives the nonce of a request it removed from the slot.
TEST(ChallengeSlot, ACancelReportsTheLatestAttemptUntilAProviderSignInStarts) {
  challenge::Requests slot;
  std::optional<std::string> taken;
  EXPECT_FALSE(slot.cancel(taken).password) << "nothing has started";
  const auto id = *PasswordAttemptId::parse("00000000-0000-4000-8000-000000000002");
  challenge::Receiver receiver;
  ASSERT_EQ(slot.start("a", receiver.sender()), challenge::Start::started);
  // This cancel also frees the slot, which is why "b" can start below without being busy.
  auto early = slot.cancel(taken);
  EXPECT_TRUE(early.password);
  EXPECT_FALSE(early.attempt) << "the daemon has not named the attempt";
  EXPECT_EQ(taken, "a");
  ASSERT_EQ(slot.start("b", receiver.sender()), challenge::Start::started);
  ASSERT_TRUE(slot.reserve("b", id));
  (void)slot.take("b");
  // Asked twice to show that reporting the attempt does not use it up. `taken` still holds "a"
  // from the earlier cancel, so it is reset to show that this one removed nothing.
  for (int again = 0; again < 2; ++again) {
    taken.reset();
    auto later = slot.cancel(taken);
    EXPECT_TRUE(later.password);
    EXPECT_EQ(later.attempt, id) << "the ended flow's attempt is still the latest";
    EXPECT_FALSE(taken);
  }
  ASSERT_EQ(slot.start("c", receiver.sender()), challenge::Start::started);
  // While "c" is pending this call has no effect. The cancel that follows removes "c", so the next
  // provider_started() finds the slot empty and makes the following cancel report no password
  // flow.
  slot.provider_started();
  EXPECT_TRUE(slot.cancel(taken).password) << "a provider sign-in beside a pending check changes nothing";
  slot.provider_started();
  EXPECT_FALSE(slot.cancel(taken).password);
}

TEST(ChallengeSlot, OnlyTheFirstAnswerIsDeliveredAndADroppedSenderIsACancel) {
  orlume::async::Runtime runtime(1);
  challenge::Requests slot;
  challenge::Receiver receiver;
  ASSERT_EQ(slot.start("a", receiver.sender()), challenge::Start::started);
  // Both answers arrive before anyone receives, so the first has to be kept for the later
  // receive() and the second dropped.
  slot.answer("a", orlume::fail(Problem::captcha_failed));
  slot.answer("a", orlume::fail(Problem::cancelled));
  auto got = runtime.block_on(receiver.receive());
  ASSERT_FALSE(got.has_value());
  EXPECT_EQ(got.error(), Problem::captcha_failed);

  challenge::Receiver dropped;
  { auto sender = dropped.sender(); }
  // The one sender was destroyed at the end of its braces; receive() must then finish with a
  // cancel instead of waiting for an answer that cannot come.
  auto closed = runtime.block_on(dropped.receive());
  ASSERT_FALSE(closed.has_value());
  EXPECT_EQ(closed.error(), Problem::cancelled);
}

// Member order matters: `check` refers into the application's state and `label` is built from
// `nonce`, so each must follow what it uses. Being last, `receiver` is destroyed before the
// application.
struct ChallengeWindow : ::testing::Test {
  orlume::native::test::HeadlessApplication application;
  challenge::Challenge& check = *application.app->state<challenge::Challenge>();
  const std::string nonce{kNonce};
  const std::string label = std::string(challenge::kLabelPrefix) + nonce;
  challenge::Receiver receiver;

  void SetUp() override {
    ASSERT_TRUE(application.app->window("main")) << "the wiring opens the main window";
    // Leaves the request reserved but unclaimed, the state in which a claim succeeds, with no
    // check window open yet; each test opens it itself.
    ASSERT_EQ(check.requests().start(nonce, receiver.sender()), challenge::Start::started);
    ASSERT_TRUE(
        check.requests().reserve(nonce, *PasswordAttemptId::parse("00000000-0000-4000-8000-000000000003")));
  }
};

TEST_F(ChallengeWindow, IsASmallFixedChildOfMain) {
  ASSERT_TRUE(check.open(*application.app, nonce));
  auto window = application.backend->window_record(label);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->spec.title, "Security check");
  EXPECT_EQ(window->spec.width, 420);
  EXPECT_EQ(window->spec.height, 340);
  EXPECT_FALSE(window->spec.resizable);
  EXPECT_EQ(window->spec.parent, "main");
  // Built from the application's own site, not kSite, because the window follows the configuration
  // the application was wired with.
  EXPECT_EQ(window->spec.url, challenge::start_address(check.site(), nonce));
}

TEST_F(ChallengeWindow, ItsPageReachesNoCommand) {
  ASSERT_TRUE(check.open(*application.app, nonce));
  // The last argument names the calling window, so the command is refused for coming from the
  // check's page. The answer is a JSON string, hence the inner quotes.
  auto answer = application.call("desktop_sign_out", "{}", label);
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.json, "\"Command desktop_sign_out not allowed by ACL\"");
}

// The request is still unclaimed, so closing the window has to do two things: empty the slot, and
// wake the command waiting on the receiver with a cancel.
TEST_F(ChallengeWindow, ClosedByThePlayerItCancelsTheWaitingCommand) {
  ASSERT_TRUE(check.open(*application.app, nonce));
  application.backend->user_closes(label);
  application.backend->pump();
  EXPECT_FALSE(application.app->window(label));
  EXPECT_FALSE(check.requests().current(nonce));
  auto got = application.state.runtime->block_on(receiver.receive());
  ASSERT_FALSE(got.has_value());
  EXPECT_EQ(got.error(), Problem::cancelled);
}

TEST_F(ChallengeWindow, ClosedAfterTheTokenWasClaimedChangesNothing) {
  ASSERT_TRUE(check.open(*application.app, nonce));
  // The claim is the one difference from the test before: the window still goes away, but the
  // request now belongs to its command and must outlive it.
  ASSERT_TRUE(check.requests().claim(nonce));
  application.backend->user_closes(label);
  application.backend->pump();
  EXPECT_FALSE(application.app->window(label));
  EXPECT_TRUE(check.requests().current(nonce));
}

// The same start address is tried twice, before and after the request is taken from the slot, so
// the address itself cannot explain a different verdict.
TEST_F(ChallengeWindow, NavigationsOfARequestNoLongerPendingAreAllRefused) {
  ASSERT_TRUE(check.open(*application.app, nonce));
  const std::string start = challenge::start_address(check.site(), nonce);
  application.backend->page_navigates(label, start);
  application.backend->pump();
  (void)check.requests().take(nonce);
  application.backend->page_navigates(label, start);
  application.backend->pump();
  const auto changes = application.window_changes();
  // Exactly one refusal is right: 0 would mean the page could still navigate after its request
  // ended, 2 that the pending request's own start page was turned away.
  EXPECT_EQ(std::ranges::count(changes, "refused " + start), 1);
}

}  // namespace
