/*
 * Runs the built daemon as a separate process and talks to it through the client library over its
 * socket. A test starts a daemon, usually waits for its log to show that it started, then sends
 * requests or opens watches and compares the replies, often as whole JSON text. The fixture's
 * temporary directory holds the socket, logs and demo data, and its io_context drives the client
 * calls one at a time. Revisions and versions count up within a test, so the order of its requests
 * matters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <variant>

#include "orlume/client/request.hpp"
#include "orlume/client/subscribe.hpp"
#include "orlume/core/async/deadline.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/environment/environment.hpp"
#include "orlume/protocol/command.hpp"
#include "orlume/testing/demo_data.hpp"
#include "orlume/testing/files.hpp"
#include "orlume/testing/programs.hpp"
#include "orlume/testing/run.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::stand_in {
namespace {

using namespace std::chrono_literals;
using orlume::testing::read_file;
using orlume::testing::stand_in_daemon;

// A sanitizer-built daemon's start and exit, with room for a loaded machine; the tests wait this long
// only when the daemon fails to exit.
constexpr auto kStartAndExit = 30s;

// Demo data of the tests' own, so expected replies do not follow the shipped demo.
const std::string ACCOUNT =
    R"({"state":"account","version":16,"account":{"revision":1,"status":"signed_in",)"
    R"("player":{"userId":"player-1","name":"Player One","handle":"one"},"problem":null}})";
// Revision 2 is one above ACCOUNT's, because signing out counts as one change.
const std::string SIGNED_OUT =
    R"({"state":"account","version":16,"account":{"revision":2,"status":"signed_out","player":null,"problem":null}})";
const std::string SOCIAL =
    R"({"state":"social","version":16,"social":{"revision":1,"availability":"available","playerId":"player-1",)"
    R"("problem":null,"live":true,"friends":[],"incomingRequests":[],"outgoingRequests":[],"blocked":[],)"
    R"("presenceSettings":null,"party":null,"incomingInvitations":[],"outgoingInvitations":[],"conversations":[],)"
    R"("outbox":[],"messagesUnread":0,"inboxUnread":0,"messagesRevision":0,"partyChatRevision":0,"inboxRevision":0,)"
    R"("presentation":null,"consent":null}})";
// No prompt is open, which is why dismissing one is answered as expired.
const std::string CHECKOUT =
    R"({"state":"game_checkout","version":16,"checkout":{"revision":1,"prompt":null}})";
const std::string CATALOG = R"({"state":"catalog","version":16,"page":{"items":[],"nextCursor":null}})";
const std::string WALLET =
    R"({"state":"sparks","version":16,"snapshot":{"playerId":"player-demo"},"account_revision":0})";
const std::string SETTINGS =
    R"({"state":"settings","version":16,"reply":{"kind":"idea_email","playerId":"player-1","enabled":false}})";
const std::string PASSPORT =
    R"({"state":"passport","version":16,"passport":{"playerId":"player-1","items":[]}})";
const std::string REFERRALS =
    R"({"state":"referrals","version":16,"referrals":{"playerId":"player-1","referredCount":0,"goal":10,)"
    R"("invitationsRemainingToday":5,"stamp":{"state":"locked"}}})";
const std::string SHOP = R"({"state":"store_items","version":16,"page":{"items":[]}})";
const std::string REJECTED = R"({"state":"rejected","version":16,"code":"invalid_request"})";
// No handle, no age band and version 1: the onboarding test builds its steps on these values.
const std::string ONBOARDING =
    R"({"state":"onboarding","version":16,"onboarding":{"userId":"player-1","profile":{"handle":null,)"
    R"("displayName":"Player One","version":1,"needsProfileSetup":true},"ageBand":null}})";

// A library as the daemon writes it; `checking` while a check for updates runs.
std::string library(int revision, bool checking = false) {
  // Only the revision and the checking flag vary, so library(2, true) is library(1) after one
  // change, and an exact comparison also catches any other member that moved.
  return R"({"state":"library","version":16,"library":{"revision":)" + std::to_string(revision) +
         R"(,"playerId":"player-1","target":null,"items":[],"updates":[],)"
         R"("preferences":{"notifications":false,"bytesPerSecond":0,"pauseWhilePlaying":false,"scheduleStart":0,)"
         R"("scheduleEnd":0,"pauseUpdates":false},)"
         R"("storage":{"usedBytes":0,"availableBytes":0,"reclaimableBytes":0,"location":"/games"},)"
         R"("checkingUpdates":)" +
         (checking ? "true" : "false") + R"(,"movingStorage":false,"managementProblem":null}})";
}

// Joins ready-made JSON texts without parsing them: states A and B at 50 ms give
// {"push_interval_ms":50,"states":[A,B]}.
void write_feed(const std::filesystem::path& file, const std::vector<std::string>& states,
                int interval_ms = 1000) {
  std::string text = R"({"push_interval_ms":)" + std::to_string(interval_ms) + R"(,"states":[)";
  for (std::size_t i = 0; i < states.size(); ++i) text += (i == 0 ? "" : ",") + states[i];
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // daemon reads it.
  std::ofstream(file) << text << "]}";
}

// Whether `done` holds within `limit`, looked at every 10 ms (a pass/fail bound, not a measurement).
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
  const auto until = std::chrono::steady_clock::now() + limit;
  // The condition is tried before the clock, so one that already holds succeeds even with a limit
  // of zero.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// Turns a failure into text too, so one string comparison covers both and a failed test shows the
// reason. The error prefixes are not JSON and cannot match an expected reply.
std::string text_of(const IoResult<protocol::Response>& reply) {
  if (!reply) return "error: " + describe(reply.error());
  auto text = json::write(*reply);
  return text ? *text : "unwritable: " + text.error().text;
}

// Owns the paths and the client side; each test starts its own daemon as a local, which is
// therefore destroyed before the temporary directory.
class StandInDaemon : public ::testing::Test {
 protected:
  std::vector<std::string> arguments(const std::string& scenario = "normal") const {
    return {"--data-dir", directory.string(), "--scenario", scenario, "--request-log", request_log.string()};
  }

  // The tests' own demo data, with the library's states played `interval_ms` apart.
  std::vector<std::string> with_demo_data(const std::vector<std::string>& libraries, int interval_ms = 1000) {
    // The shipped demo data, with the domains these tests read given states of their own.
    const auto folder = orlume::testing::demo_data_with(temp.path() / "demo");
    // A single state leaves nothing to play by itself; only the library may be given more, spaced
    // by `interval_ms`.
    write_feed(folder / "account.json", {ACCOUNT});
    write_feed(folder / "library.json", libraries, interval_ms);
    write_feed(folder / "social.json", {SOCIAL});
    write_feed(folder / "game_checkout.json", {CHECKOUT});
    write_feed(folder / "onboarding.json", {ONBOARDING});
    write_feed(folder / "catalog.json", {CATALOG});
    write_feed(folder / "commerce.json", {WALLET});
    write_feed(folder / "settings.json", {SETTINGS});
    write_feed(folder / "passport.json", {PASSPORT});
    write_feed(folder / "referrals.json", {REFERRALS});
    write_feed(folder / "shop.json", {SHOP});
    auto all = arguments();
    all.insert(all.end(), {"--demo-data", folder.string()});
    return all;
  }

  // The daemon has set itself up (and listens, unless told never to): its log says it started.
  bool started() const {
    return eventually([this] {
      return read_file(directory / "diagnostics" / "helper.log").find("helper_started") != std::string::npos;
    });
  }

  IoResult<client::Subscription> watch_when_ready() {
    // Subscribing before the start is logged could fail for want of a socket, so a slow start is
    // waited out here and reported apart from a failed subscription.
    if (!started()) return fail(io_error(IoErrorKind::TimedOut, "the daemon never started"));
    return orlume::testing::run(io, client::subscribe(directory));
  }

  IoResult<protocol::Response> request(protocol::Command command) {
    // The result holds one reply, so a watch command sent this way gives the current state and no
    // later push.
    return orlume::testing::run(io, client::request(directory, std::move(command)));
  }

  // One request given as the command's wire text.
  IoResult<protocol::Response> request(std::string_view command) {
    // The text is parsed into a Command before it is sent, so a misspelt one comes back as
    // InvalidInput and the daemon does not see it.
    auto read = json::read_text<protocol::Command>(command);
    if (!read) return fail(io_error(IoErrorKind::InvalidInput, read.error().text));
    return request(std::move(*read));
  }

  IoResult<client::Subscription> subscribe(protocol::Command command) {
    return orlume::testing::run(io, client::subscribe_to(directory, std::move(command)));
  }

  // The next push on a watch, failing after a generous while rather than hanging the test.
  IoResult<protocol::Response> next_push(client::Subscription& watch) {
    return orlume::testing::run(io, async::with_deadline(client::read_response(watch.stream), 10s));
  }

  // A file that cannot be opened gives an empty list, so callers check the size before they index.
  std::vector<std::string> logged_requests() const {
    std::ifstream in(request_log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  orlume::testing::TempDir temp;
  std::filesystem::path directory = temp.path() / "Orlume" / "desktop";
  std::filesystem::path request_log = temp.path() / "requests.log";
  boost::asio::io_context io;
};

TEST_F(StandInDaemon, AnswersTheWatchWithReadyCarryingItsOwnPidAndStopsWhenStdinCloses) {
  auto daemon = stand_in_daemon(arguments());
  auto watch = watch_when_ready();
  ASSERT_TRUE(watch.has_value()) << describe(watch.error());
  const auto* ready = std::get_if<protocol::response::Ready>(&watch->first);
  ASSERT_NE(ready, nullptr);
  // The pid is checked twice against the started process: as the reply states it, and below as the
  // connected socket gives it.
  EXPECT_EQ(ready->pid, static_cast<std::uint32_t>(daemon.pid()));
  auto peer = client::peer_pid(watch->stream);
  ASSERT_TRUE(peer.has_value());
  EXPECT_EQ(*peer, daemon.pid());

  daemon.close_input();
  EXPECT_TRUE(daemon.exits_within(kStartAndExit));
  EXPECT_EQ(daemon.exit_status(), 0);
}

TEST_F(StandInDaemon, KeepsItsDirectoryAndSocketPrivate) {
  auto daemon = stand_in_daemon(arguments());
  // A first reply proves that the directory, socket and log are in place before their modes are
  // read.
  ASSERT_TRUE(watch_when_ready().has_value());
  struct stat folder {
  }, socket{}, diagnostics{};
  ASSERT_EQ(::stat(directory.c_str(), &folder), 0);
  // lstat reads the entry itself, so a symbolic link in the socket's place would not pass with its
  // target's mode.
  ASSERT_EQ(::lstat((directory / "control.sock").c_str(), &socket), 0);
  ASSERT_EQ(::stat((directory / "diagnostics").c_str(), &diagnostics), 0);
  // The mask keeps the nine permission bits: 0700 admits the owner alone, and 0600 does so without
  // execute.
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(socket.st_mode & 0777, 0600u);
  EXPECT_EQ(diagnostics.st_mode & 0777, 0700u);
  EXPECT_TRUE(std::filesystem::file_size(directory / "diagnostics" / "helper.log") > 0);
}

TEST_F(StandInDaemon, NeverWidensAnExistingDirectory) {
  // Made before the daemon starts and set by chmod, which the umask does not touch, so 0750 is
  // exact.
  std::filesystem::create_directories(directory);
  ::chmod(directory.c_str(), 0750);
  auto daemon = stand_in_daemon(arguments("never-bind"));
  ASSERT_TRUE(started());
  struct stat folder {};
  ASSERT_EQ(::stat(directory.c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0750u);
}

TEST_F(StandInDaemon, ServesEachStateWatchOfTheShippedDemoWithAFirstStateAndPushes) {
  auto daemon = stand_in_daemon(arguments());
  ASSERT_TRUE(watch_when_ready().has_value());
  auto library = orlume::testing::run(io, client::subscribe_library(directory));
  ASSERT_TRUE(library.has_value()) << describe(library.error());
  EXPECT_TRUE(std::holds_alternative<protocol::response::Library>(library->first));
  // No request here changes the library, so this push has to come unasked, as a scripted change
  // does once a watch opens.
  auto pushed = next_push(*library);
  ASSERT_TRUE(pushed.has_value()) << describe(pushed.error());
  EXPECT_TRUE(std::holds_alternative<protocol::response::Library>(*pushed));

  auto account = request(protocol::command::AccountWatch{});
  ASSERT_TRUE(account.has_value());
  EXPECT_TRUE(std::holds_alternative<protocol::response::Account>(*account));
  auto social = orlume::testing::run(io, client::subscribe_social(directory));
  ASSERT_TRUE(social.has_value());
  EXPECT_TRUE(std::holds_alternative<protocol::response::Social>(social->first));
  auto checkout = subscribe(protocol::command::GameCheckoutWatch{});
  ASSERT_TRUE(checkout.has_value());
  EXPECT_TRUE(std::holds_alternative<protocol::response::GameCheckout>(checkout->first));
}

TEST_F(StandInDaemon, AnswersEachRequestThroughItsKindsRowOrRefusesIt) {
  struct Case {
    const char* why;
    std::string command;
    std::string reply;
  };
  // The order matters, as one daemon answers them all: the library is read at revision 1 before
  // the update check moves it to 2. The player-2 cases repeat a request that player-1 is granted,
  // so the id alone explains the refusal.
  const Case cases[] = {
      {"the account watch answers the account", R"("account_watch")", ACCOUNT},
      {"the library watch answers the library", R"("library_watch")", library(1)},
      {"the social watch answers the social state", R"("social_watch")", SOCIAL},
      {"the checkout watch answers the checkout state", R"("game_checkout_watch")", CHECKOUT},
      {"checking for updates answers the library while it checks",
       R"({"library_manage":{"action":{"kind":"check_updates"}}})", library(2, true)},
      {"a management action on a game outside the library is refused with its problem",
       R"({"library_manage":{"action":{"kind":"organize","game_id":"g","favorite":true,"collections":[]}}})",
       R"({"state":"install_rejected","version":16,"problem":"not_owned"})"},
      {"the signed-in player's check answers the checkout state",
       R"({"game_checkout":{"player_id":"player-1","action":{"kind":"check","promptId":"p"}}})", CHECKOUT},
      {"another player's id is refused as the checkout domain refuses",
       R"({"game_checkout":{"player_id":"player-2","action":{"kind":"check","promptId":"p"}}})",
       R"({"state":"game_checkout_rejected","version":16,"problem":"sign_in_required"})"},
      {"an answer to a prompt that is not open has expired",
       R"({"game_checkout":{"player_id":"player-1","action":{"kind":"dismiss","promptId":"p"}}})",
       R"({"state":"game_checkout_rejected","version":16,"problem":"expired"})"},
      {"a kind without a row is refused", R"("status")", REJECTED},
      {"the signed-in player's social request answers a reply",
       R"({"social":{"player_id":"player-1","action":{"kind":"refresh"}}})",
       R"({"state":"social_reply","version":16,"reply":{"kind":"done"}})"},
      {"another player's social request is refused as the social domain refuses",
       R"({"social":{"player_id":"player-2","action":{"kind":"refresh"}}})",
       R"({"state":"social_rejected","version":16,"problem":"sign_in_required"})"},
  };
  // One library state means no scripted change can alter a revision the cases expect.
  auto daemon = stand_in_daemon(with_demo_data({library(1)}));
  ASSERT_TRUE(started());
  for (const auto& c : cases) EXPECT_EQ(text_of(request(c.command)), c.reply) << c.why;
}

TEST_F(StandInDaemon, SigningOutPushesTheSignedOutAccountOnItsWatchesAndRefusesThePlayerAfterwards) {
  auto daemon = stand_in_daemon(with_demo_data({library(1)}));
  ASSERT_TRUE(started());
  // Opened before the sign-out, since a watch receives only changes made after it.
  auto watch = subscribe(protocol::command::AccountWatch{});
  ASSERT_TRUE(watch.has_value()) << describe(watch.error());
  EXPECT_EQ(text_of(watch->first), ACCOUNT);

  EXPECT_EQ(text_of(request(R"("auth_logout")")), SIGNED_OUT);
  EXPECT_EQ(text_of(next_push(*watch)), SIGNED_OUT) << "the change reaches the open watch";
  EXPECT_EQ(text_of(request(R"("account_watch")")), SIGNED_OUT) << "and every later one";
  // Still revision 2, not 3: nothing was changed, so nothing is counted.
  EXPECT_EQ(text_of(request(R"("auth_logout")")), SIGNED_OUT) << "signing out again changes nothing";

  // The same check by the same player is answered while signed in; now there is no player for the
  // id to match.
  EXPECT_EQ(text_of(request(
                R"({"game_checkout":{"player_id":"player-1","action":{"kind":"check","promptId":"p"}}})")),
            R"({"state":"game_checkout_rejected","version":16,"problem":"sign_in_required"})");
  // This command carries no player_id, yet it too needs someone signed in.
  EXPECT_EQ(text_of(request(R"({"library_manage":{"action":{"kind":"check_updates"}}})")),
            R"({"state":"install_rejected","version":16,"problem":"sign_in_required"})");
}

// The browser part of a provider sign-in is played by the daemon: signing in, then signed in as the
// last player signed in here.
TEST_F(StandInDaemon, AProviderSignInCompletesAMomentAfterItBeginsAsTheLastPlayerSignedIn) {
  auto daemon = stand_in_daemon(with_demo_data({library(1)}));
  ASSERT_TRUE(started());
  auto watch = subscribe(protocol::command::AccountWatch{});
  ASSERT_TRUE(watch.has_value()) << describe(watch.error());
  // Signing out first takes the account to revision 2, which the later numbers build on.
  EXPECT_EQ(text_of(request(R"("auth_logout_everywhere")")), SIGNED_OUT);
  EXPECT_EQ(text_of(next_push(*watch)), SIGNED_OUT);

  const std::string signing_in =
      R"({"state":"account","version":16,"account":{"revision":3,"status":"signing_in","player":null,"problem":null}})";
  const std::string url =
      std::string(environment::Environment(environment::Environment::Production).authorization_origin());
  // The attempt number, both as a member and in the address, equals the revision of the signing-in
  // state: 2 after the sign-out, so 3 here.
  EXPECT_EQ(text_of(request(R"({"auth_begin":{"provider":"apple"}})")),
            R"({"state":"auth_url","version":16,"attempt":3,"url":")" + url +
                R"(/auth/v1/authorize?provider=apple&attempt=3"})");
  // Changes queue up on the watch in order, so this one cannot be missed even if the sign-in
  // completes before it is read.
  EXPECT_EQ(text_of(next_push(*watch)), signing_in);
  // Revision 4 arrives without another request, and carries ACCOUNT's player though the sign-out
  // had cleared it.
  EXPECT_EQ(text_of(next_push(*watch)),
            R"({"state":"account","version":16,"account":{"revision":4,"status":"signed_in",)"
            R"("player":{"userId":"player-1","name":"Player One","handle":"one"},"problem":null}})");

  // The sign-in is complete by now, so a cancel finds nothing to undo and revision 4 stays.
  EXPECT_EQ(text_of(request(R"({"auth_cancel":{"attempt":null}})")),
            R"({"state":"account","version":16,"account":{"revision":4,"status":"signed_in",)"
            R"("player":{"userId":"player-1","name":"Player One","handle":"one"},"problem":null}})")
      << "a cancel with nothing pending changes nothing";
}

TEST_F(StandInDaemon, KeepsEachAccountsOnboardingAndRefusesWhatItCannotChange) {
  struct Case {
    const char* why;
    std::string action;
    std::string reply;  // the onboarding member, or a rejected problem
  };
  // `band` is JSON text, not a plain word: null goes in bare, while adult brings its own quotes.
  const auto snapshot = [](std::string profile, std::string band) {
    return R"({"state":"onboarding","version":16,"onboarding":{"userId":"player-1","profile":)" + profile +
           R"(,"ageBand":)" + band + "}}";
  };
  const auto refused = [](std::string problem) {
    return R"({"state":"onboarding_rejected","version":16,"problem":")" + problem + R"("})";
  };
  // The same profile as in ONBOARDING, so the first read must return the seeded state unchanged.
  const std::string fresh =
      R"({"handle":null,"displayName":"Player One","version":1,"needsProfileSetup":true})";
  const std::string set_up = R"({"handle":"ada","displayName":"Ada","version":2,"needsProfileSetup":false})";
  // One story told in order, each step starting from what the last one left. Profile versions run
  // from 1 to 2 at the setup and to 3 at the renaming; saving the birthday leaves the version at
  // 1, and a refused step changes nothing. expectedVersion has to match the current version, which
  // is why 0 conflicts while 1 succeeds.
  const Case cases[] = {
      {"the demo data's state is read", R"({"kind":"read"})", snapshot(fresh, "null")},
      {"a birthday gives the age band", R"({"kind":"save_birthday","birthday":"1990-04-01"})",
       snapshot(fresh, R"("adult")")},
      {"a birthday is saved once", R"({"kind":"save_birthday","birthday":"2020-04-01"})",
       refused("age_declaration_locked")},
      {"an old version conflicts",
       R"({"kind":"setup_profile","handle":"ada","displayName":"Ada","expectedVersion":0})",
       refused("version_conflict")},
      {"someone else's handle is taken",
       R"({"kind":"setup_profile","handle":"demo","displayName":"Ada","expectedVersion":1})",
       refused("handle_taken")},
      {"the profile is set up",
       R"({"kind":"setup_profile","handle":"ada","displayName":"Ada","expectedVersion":1})",
       snapshot(set_up, R"("adult")")},
      {"the handle is permanent",
       R"({"kind":"setup_profile","handle":"bea","displayName":"Bea","expectedVersion":2})",
       refused("handle_locked")},
      {"the display name changes", R"({"kind":"update_profile","displayName":"Ada L.","expectedVersion":2})",
       snapshot(R"({"handle":"ada","displayName":"Ada L.","version":3,"needsProfileSetup":false})",
                R"("adult")")},
  };
  auto daemon = stand_in_daemon(with_demo_data({library(1)}));
  ASSERT_TRUE(started());
  for (const auto& c : cases) {
    EXPECT_EQ(text_of(request(R"({"onboarding":{"player_id":"player-1","action":)" + c.action + "}}")),
              c.reply)
        << c.why;
  }
  // Even a plain read, which player-1 is granted, is refused for another id.
  EXPECT_EQ(text_of(request(R"({"onboarding":{"player_id":"player-2","action":{"kind":"read"}}})")),
            refused("sign_in_required"))
      << "only the signed-in account's";
}

TEST_F(StandInDaemon, PlaysTheLaterStatesOfADomainOnceItsFirstWatchOpensAndServesTheCurrentOneAfter) {
  auto daemon = stand_in_daemon(with_demo_data({library(1), library(2), library(3)}, 50));
  ASSERT_TRUE(started());
  auto first = subscribe(protocol::command::LibraryWatch{});
  ASSERT_TRUE(first.has_value()) << describe(first.error());
  // Revision 1 holds however long the daemon has been up, because the script's first wait begins
  // with this watch.
  EXPECT_EQ(text_of(first->first), library(1));
  EXPECT_EQ(text_of(next_push(*first)), library(2));
  EXPECT_EQ(text_of(next_push(*first)), library(3));

  auto later = subscribe(protocol::command::LibraryWatch{});
  ASSERT_TRUE(later.has_value()) << describe(later.error());
  EXPECT_EQ(text_of(later->first), library(3)) << "the world has moved on; the script is not replayed";
  // A change by request counts on from where the script ended: 3 becomes 4.
  EXPECT_EQ(text_of(request(R"({"library_manage":{"action":{"kind":"check_updates"}}})")), library(4, true));
}

TEST_F(StandInDaemon, RejectsKindsItDoesNotServeAndLogsEveryRequest) {
  auto daemon = stand_in_daemon(arguments());
  ASSERT_TRUE(watch_when_ready().has_value());
  auto reply = request(protocol::command::Status{});
  ASSERT_TRUE(reply.has_value()) << describe(reply.error());
  const auto* rejected = std::get_if<protocol::response::Rejected>(&*reply);
  ASSERT_NE(rejected, nullptr);
  EXPECT_EQ(rejected->code, protocol::Problem::invalid_request);

  const auto lines = logged_requests();
  ASSERT_GE(lines.size(), 2u);
  // The newest entry is last, and a refused request is logged like any other.
  EXPECT_EQ(lines.back(), R"({"version":16,"command":"status"})");
  EXPECT_EQ(lines[lines.size() - 2], R"({"version":16,"command":"watch"})");
}

// The application starts its daemon with --data-dir only; tests of the real program name the log
// through the environment the daemon inherits.
TEST_F(StandInDaemon, LogsRequestsToTheFileTheEnvironmentNamesWhenStartedWithTheDataDirOnly) {
  // The log path goes in through the environment alone, as the arguments name only the data
  // directory.
  orlume::testing::ProcessOptions inherited;
  inherited.environment = {{"ORLUME_STAND_IN_REQUEST_LOG", request_log.string()}};
  auto daemon = stand_in_daemon({"--data-dir", directory.string()}, inherited);
  ASSERT_TRUE(watch_when_ready().has_value());
  const auto lines = logged_requests();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), R"({"version":16,"command":"watch"})");
}

// A test of the real program gives the daemon the application starts a demo world of its own the
// same way.
TEST_F(StandInDaemon, ServesTheDemoDataTheEnvironmentNamesWhenStartedWithTheDataDirOnly) {
  (void)with_demo_data({library(1)});
  orlume::testing::ProcessOptions inherited;
  // The same folder that with_demo_data has just written; its returned arguments are dropped
  // because the variable is to lead the daemon there.
  inherited.environment = {{"ORLUME_STAND_IN_DEMO_DATA", (temp.path() / "demo").string()}};
  auto daemon = stand_in_daemon({"--data-dir", directory.string()}, inherited);
  ASSERT_TRUE(watch_when_ready().has_value());
  EXPECT_EQ(text_of(request(R"({"onboarding":{"player_id":"player-1","action":{"kind":"read"}}})")),
            ONBOARDING)
      << "the tests' own player and onboarding, not the shipped demo's";
}

TEST_F(StandInDaemon, ScenariosSpoilTheRepliesAsNamed) {
  struct Case {
    std::string scenario;
    IoError expected;
  };
  // The timeouts are bare kinds, while the malformed replies also carry a message; the zero and
  // the huge frame size share one.
  const Case cases[] = {
      {"never-answer", IoError{IoErrorKind::TimedOut, std::nullopt}},
      {"bad-frame-zero", io_error(IoErrorKind::InvalidData, "invalid desktop frame size")},
      {"bad-frame-huge", io_error(IoErrorKind::InvalidData, "invalid desktop frame size")},
      {"trailing-garbage", io_error(IoErrorKind::InvalidData, "invalid desktop message")},
      {"version-15", io_error(IoErrorKind::InvalidData, "incompatible desktop control version")},
      {"slow-first-reply", IoError{IoErrorKind::TimedOut, std::nullopt}},
  };
  for (const auto& c : cases) {
    // The last round's log would still say helper_started, and the wait would then end before the
    // new daemon is ready.
    std::filesystem::remove_all(directory);
    // Local to the round, so this daemon is gone before the next round removes the directory.
    auto daemon = stand_in_daemon(arguments(c.scenario));
    auto watch = watch_when_ready();
    ASSERT_FALSE(watch.has_value()) << c.scenario;
    EXPECT_EQ(watch.error(), c.expected) << c.scenario;
  }
}

TEST_F(StandInDaemon, WrongPidScenarioAnswersReadyWithAnotherProcessId) {
  auto daemon = stand_in_daemon(arguments("wrong-pid"));
  auto watch = watch_when_ready();
  ASSERT_TRUE(watch.has_value());
  const auto* ready = std::get_if<protocol::response::Ready>(&watch->first);
  ASSERT_NE(ready, nullptr);
  EXPECT_NE(ready->pid, static_cast<std::uint32_t>(daemon.pid()));
}

TEST_F(StandInDaemon, PushOnWatchScenarioSpeaksOnceMoreOnTheMainWatch) {
  auto daemon = stand_in_daemon(arguments("push-on-watch"));
  auto watch = watch_when_ready();
  ASSERT_TRUE(watch.has_value()) << describe(watch.error());
  // Checked first, so the push below is known to be a second ready and not the first reply come
  // late.
  ASSERT_TRUE(std::holds_alternative<protocol::response::Ready>(watch->first));
  auto pushed = next_push(*watch);
  ASSERT_TRUE(pushed.has_value()) << describe(pushed.error());
  EXPECT_TRUE(std::holds_alternative<protocol::response::Ready>(*pushed));
}

TEST_F(StandInDaemon, NeverBindScenarioLeavesNothingToConnectTo) {
  auto daemon = stand_in_daemon(arguments("never-bind"));
  // watch_when_ready would fail here, so the log alone tells that setup is done.
  ASSERT_TRUE(started());
  // Still running, so the missing socket is not the result of a daemon that has ended.
  EXPECT_TRUE(daemon.running());
  auto reply = request(protocol::command::Status{});
  ASSERT_FALSE(reply.has_value());
  // NotFound means there is no socket file at all; one left without a listener would refuse the
  // connection instead.
  EXPECT_EQ(reply.error().kind, IoErrorKind::NotFound);
}

TEST_F(StandInDaemon, IgnoreEofScenarioOutlivesItsClosedStdin) {
  auto daemon = stand_in_daemon(arguments("ignore-eof"));
  ASSERT_TRUE(watch_when_ready().has_value());
  daemon.close_input();
  // When the test passes this waits the whole second, as a process that stays alive can be shown
  // only by letting time go by.
  EXPECT_FALSE(daemon.exits_within(1s)) << "still running; the fixture kills it";
}

TEST_F(StandInDaemon, RefusesToStartWithoutADataDirectoryOrWithoutADomainsDataFile) {
  // A bad command line ends with 2; data that cannot be loaded, below, ends with 1.
  auto without_directory = stand_in_daemon({"--scenario", "normal"});
  ASSERT_TRUE(without_directory.exits_within(kStartAndExit));
  EXPECT_EQ(without_directory.exit_status(), 2);

  auto all = with_demo_data({library(1)});
  // Removed after the arguments are built, so they still name the folder and one domain's file is
  // missing from an otherwise complete set.
  std::filesystem::remove(temp.path() / "demo" / "social.json");
  auto without_social = stand_in_daemon(all);
  ASSERT_TRUE(without_social.exits_within(kStartAndExit));
  EXPECT_EQ(without_social.exit_status(), 1);
}

}  // namespace
}  // namespace orlume::stand_in
