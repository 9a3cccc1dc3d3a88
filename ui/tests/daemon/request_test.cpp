// The request helper of daemon-backed command bodies, against a scripted daemon on a real socket in
// the production control directory (XDG_DATA_HOME points into a fresh temporary folder per case).

#include "orlume/native/daemon/request.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "orlume/core/json/write.hpp"
#include "orlume/protocol/limits.hpp"
#include "orlume/testing/run.hpp"
#include "orlume/testing/scoped_variable.hpp"
#include "orlume/testing/scripted_daemon.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::native::daemon {
namespace {

using client::testing::frame;
using client::testing::replying;
using client::testing::Script;
using client::testing::silent;
namespace response = protocol::response;

// The command table answers an error convertible to a text as that text, a JSON string.
static_assert(std::is_convertible_v<const PageError&, std::string_view>);

// Families as command bodies declare them: a problem code with codes of its own for the rest, plain
// "unavailable", a message (mods; its kind has a 2 s deadline), and a fixed English sentence.
constexpr Family<response::Library, response::InstallRejected> INSTALL{
    .otherwise = "delivery_unavailable", .without_directory = "storage_unavailable"};
// With nothing set, the cases below expect "unavailable" for a failed exchange and for a missing
// control directory alike. A code in its own rejection kind still gets through: "expired" is
// answered as "expired", while an install rejection's "not_enough_space" becomes "unavailable".
constexpr Family<response::GameCheckout, response::GameCheckoutRejected> GAME_CHECKOUT{};
// Only the failure sentence is set, so a missing control directory is expected to give
// "Application directory unavailable" instead of this text. A rejection's message is passed on as
// it stands, even when it is empty.
constexpr Family<response::Mod, response::ModRejected> MOD{.otherwise =
                                                               "QuillMere could not be reached. Try again."};
// No rejection type is named here, so a problem the daemon reports does not reach the page: an
// auth_rejected reply with "busy" still gives this sentence.
constexpr Family<response::Account> ACCOUNT_CHANGE{
    .otherwise = "The account change could not finish. Please try again."};

// The artwork is left unset on purpose of the last test, which expects it to go out as an explicit
// null.
protocol::Command install() {
  return protocol::command::Install{.game_id = "g-1", .title = "Tiny Tower"};
}
protocol::Command game_checkout() {
  return protocol::command::GameCheckout{.player_id = "p-1",
                                         .action = orlume::auth::game_checkout::Check{"gp-1"}};
}
protocol::Command mod() {
  return protocol::command::Mod{.action = mods::action::Status{}};
}

// What the body answers: "ok" and the success kind as written, or "err" and the page's string.
template <typename Success, typename Rejection>
async::awaitable<std::string> outcome(Family<Success, Rejection> family, protocol::Command command) {
  // The family and the command are parameters held by value in this coroutine's frame. The
  // temporary made by install() or mod() in a case's lambda is gone once that lambda returns, so a
  // reference to it would dangle by the time the coroutine is run.
  auto asking = request(family, std::move(command));
  auto answer = co_await std::move(asking);
  // The prefix keeps an error apart from a success with the same text. An empty message leaves
  // "err " with its trailing space, which one case expects exactly.
  if (!answer) co_return "err " + answer.error().text();
  // The success kind is written without the reply's "state" member: a library reply comes back as
  // {"version":16,"library":...}.
  auto text = json::write(*answer);
  // A failed write becomes part of the answer, so it shows up as a readable mismatch with the
  // expected text.
  co_return "ok " + (text ? *text : "unwritable: " + text.error().text);
}

std::string reply(std::string_view body) {
  return frame(std::string(body));
}

// A library snapshot as the daemon sends it and as it is written back.
const std::string kSnapshot =
    R"({"revision":1,"playerId":null,"target":null,"items":[],"updates":[],"preferences":{"notifications":false,"bytesPerSecond":0,"pauseWhilePlaying":false,"scheduleStart":0,"scheduleEnd":0,"pauseUpdates":false},"storage":{"usedBytes":0,"availableBytes":0,"reclaimableBytes":0,"location":"/l"},"checkingUpdates":false,"movingStorage":false,"managementProblem":null})";

// With not_running the control directory exists but nothing listens in it; with
// no_control_directory the variables that lead to it are unset, so no path can be worked out.
// Families may answer these two differently.
enum class Daemon { scripted, not_running, no_control_directory };

struct Case {
  std::string_view why;
  // A function rather than a ready coroutine: an awaitable can only be moved, while the case table
  // copies its entries, and the request must be created after run_case has set up the environment.
  std::function<async::awaitable<std::string>()> ask;
  Daemon daemon;
  // Used only with Daemon::scripted; the other cases pass silent() to fill the place.
  Script script;
  std::string expected;
};

// Runs one case in a control directory of its own; `sent` receives the request body the daemon read.
std::string run_case(const Case& c, std::string* sent = nullptr) {
  // Declared first so that it is destroyed last, after the peer and the variables that refer to
  // the folder.
  orlume::testing::TempDir data;
  // The environment belongs to the whole process, so cases have to run one after another, never in
  // parallel threads.
  orlume::testing::ScopedVariable data_home("XDG_DATA_HOME", data.path().string());
  data.make_dir("Orlume");
  const auto directory = data.make_dir("Orlume/desktop");
  // Must outlive the peer built on it, hence declared before it.
  boost::asio::io_context io;
  std::optional<client::testing::Peer> daemon;
  if (c.daemon == Daemon::scripted) {
    daemon.emplace(io, directory);
    // One script for the single request a case makes, which is why the request is later read at
    // index 0.
    daemon->serve({c.script});
  }
  std::optional<orlume::testing::ScopedVariable> no_data_home, no_home;
  // Both variables have to go: without XDG_DATA_HOME the data folder is conventionally looked up
  // under HOME. These overrides sit on top of data_home and are undone before it, in reverse order
  // of construction.
  if (c.daemon == Daemon::no_control_directory) {
    no_data_home.emplace("XDG_DATA_HOME", std::nullopt);
    no_home.emplace("HOME", std::nullopt);
  }
  // The request is created only here, once the environment and any daemon are in place.
  std::string answer = orlume::testing::run(io, c.ask());
  // Read after the run has finished; without a scripted daemon `sent` keeps its old value.
  if (sent && daemon) *sent = daemon->seen(0).request;
  return answer;
}

TEST(DaemonRequest, EachFamilyAnswersTheWayItsPageExpects) {
  // Codes are matched exactly: "not_enough_space" is passed on, but "Not_enough_space" falls back
  // to "delivery_unavailable". The silent mod case really waits out its 2 s deadline.
  const std::vector<Case> cases{
      {"the success kind is the answer", [] { return outcome(INSTALL, install()); }, Daemon::scripted,
       replying(reply(R"({"state":"library","version":16,"library":)" + kSnapshot + "}")),
       R"(ok {"version":16,"library":)" + kSnapshot + "}"},
      {"the rejection kind gives its problem code", [] { return outcome(INSTALL, install()); },
       Daemon::scripted,
       replying(reply(R"({"state":"install_rejected","version":16,"problem":"not_enough_space"})")),
       "err not_enough_space"},
      {"a rejection whose problem is not text", [] { return outcome(INSTALL, install()); }, Daemon::scripted,
       replying(reply(R"({"state":"install_rejected","version":16,"problem":{"code":"disk_full"}})")),
       "err delivery_unavailable"},
      {"a rejection whose problem is not one of the family's codes",
       [] { return outcome(INSTALL, install()); }, Daemon::scripted,
       replying(reply(R"({"state":"install_rejected","version":16,"problem":"Not_enough_space"})")),
       "err delivery_unavailable"},
      {"another family's reply kind", [] { return outcome(INSTALL, install()); }, Daemon::scripted,
       replying(reply(R"({"state":"account","version":16,"account":{}})")), "err delivery_unavailable"},
      {"the protocol's refusal", [] { return outcome(INSTALL, install()); }, Daemon::scripted,
       replying(reply(R"({"state":"rejected","version":16,"code":"invalid_request"})")),
       "err delivery_unavailable"},
      {"a reply that is not a reply", [] { return outcome(INSTALL, install()); }, Daemon::scripted,
       replying(reply(R"({"state":"library","version":16})")), "err delivery_unavailable"},
      {"no daemon listening", [] { return outcome(INSTALL, install()); }, Daemon::not_running, silent(),
       "err delivery_unavailable"},
      {"no control directory", [] { return outcome(INSTALL, install()); }, Daemon::no_control_directory,
       silent(), "err storage_unavailable"},
      {"an unavailable family passes a rejection's code on",
       [] { return outcome(GAME_CHECKOUT, game_checkout()); }, Daemon::scripted,
       replying(reply(R"({"state":"game_checkout_rejected","version":16,"problem":"expired"})")),
       "err expired"},
      {"an unavailable family with another family's rejection",
       [] { return outcome(GAME_CHECKOUT, game_checkout()); }, Daemon::scripted,
       replying(reply(R"({"state":"install_rejected","version":16,"problem":"not_enough_space"})")),
       "err unavailable"},
      {"an unavailable family without a control directory",
       [] { return outcome(GAME_CHECKOUT, game_checkout()); }, Daemon::no_control_directory, silent(),
       "err unavailable"},
      {"the mod family's rejection gives its message", [] { return outcome(MOD, mod()); }, Daemon::scripted,
       replying(reply(R"({"state":"mod_rejected","version":16,"message":"The mod file is broken."})")),
       "err The mod file is broken."},
      {"the mod family's rejection with an empty message gives it empty", [] { return outcome(MOD, mod()); },
       Daemon::scripted, replying(reply(R"({"state":"mod_rejected","version":16,"message":""})")), "err "},
      {"a daemon that never answers, after the kind's deadline", [] { return outcome(MOD, mod()); },
       Daemon::scripted, silent(), "err QuillMere could not be reached. Try again."},
      {"a fixed sentence for any failure",
       [] { return outcome(ACCOUNT_CHANGE, protocol::command::AuthLogout{}); }, Daemon::scripted,
       replying(reply(R"({"state":"auth_rejected","version":16,"problem":"busy"})")),
       "err The account change could not finish. Please try again."},
      {"a fixed sentence without a daemon",
       [] { return outcome(ACCOUNT_CHANGE, protocol::command::AuthLogout{}); }, Daemon::not_running, silent(),
       "err The account change could not finish. Please try again."},
      {"a sentence family without a control directory gives the directory's sentence",
       [] { return outcome(ACCOUNT_CHANGE, protocol::command::AuthLogout{}); }, Daemon::no_control_directory,
       silent(), "err Application directory unavailable"},
      {"a message family without a control directory gives the directory's sentence",
       [] { return outcome(MOD, mod()); }, Daemon::no_control_directory, silent(),
       "err Application directory unavailable"},
  };
  for (const Case& c : cases) {
    // Names the failing case, since the expected texts repeat across the table.
    SCOPED_TRACE(c.why);
    EXPECT_EQ(run_case(c), c.expected);
  }
}

TEST(DaemonRequest, EachKindWaitsItsOwnDeadlineUnlessTheDeadlinesAreShortened) {
  using namespace std::chrono_literals;
  // Pinned as a number because the silent mod case above depends on it staying short.
  EXPECT_EQ(Deadlines{}.of(mod()), 2s);
  EXPECT_EQ(Deadlines{}.of(install()), protocol::deadline(install()));
  // A shortened value replaces the kind's own deadline, whichever kind it is: the mod's 2 s
  // becomes 300 ms too.
  EXPECT_EQ(Deadlines{.shortened = 300ms}.of(install()), 300ms);
  EXPECT_EQ(Deadlines{.shortened = 300ms}.of(mod()), 300ms);
}

TEST(DaemonRequest, TheCommandGoesOutAsItsRequestBody) {
  const Case c{"install", [] { return outcome(INSTALL, install()); }, Daemon::scripted,
               replying(reply(R"({"state":"library","version":16,"library":)" + kSnapshot + "}")),
               R"(ok {"version":16,"library":)" + kSnapshot + "}"};
  std::string sent;
  EXPECT_EQ(run_case(c, &sent), c.expected);
  // Compared as text, so member order and the explicit null count as well as the values.
  EXPECT_EQ(sent,
            R"({"version":16,"command":{"install":{"game_id":"g-1","title":"Tiny Tower","artwork":null}}})");
}

}  // namespace
}  // namespace orlume::native::daemon
