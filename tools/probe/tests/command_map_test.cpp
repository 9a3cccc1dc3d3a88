// The command table, the capabilities and the list of commands not yet built, held together in
// both directions; the row's page keys, which the probe's `commands` verb hands to the page's
// checked-in command table (compared by the "command table" test beside this one); and the push
// table's channels, each a page argument of its command.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "orlume/context/capabilities.hpp"
#include "orlume/native/dispatch/dispatch.hpp"
#include "orlume/native/kit/push.hpp"
#include "orlume/testing/programs.hpp"

namespace orlume::native {
namespace {

using Names = std::set<std::string, std::less<>>;

// The application's commands some capability allows, found the way the command authority finds them.
Names granted_commands() {
  const context::Manifests manifests = context::manifests();
  Names granted;
  for (const context::Capability& capability : context::capabilities()) {
    for (const std::string& identifier : capability.permissions) {
      auto name = context::parse_permission_identifier(identifier);
      // An identifier that does not parse, or that belongs to another manifest, is passed over:
      // the set holds the application's own commands and no others.
      if (!name || name->manifest != context::kApplicationManifest) continue;
      const auto& manifest = manifests.at(name->manifest);
      // A permission the manifest does not define adds nothing, so a row that relies on it is
      // reported below as one no capability grants.
      const auto permission = manifest.find(name->permission);
      if (permission != manifest.end())
        granted.insert(permission->second.allow.begin(), permission->second.allow.end());
    }
  }
  return granted;
}

// Puts each problem on a line of its own, led by a line feed, so the list starts below the failure
// message it is appended to.
std::string lines(const std::vector<std::string>& problems) {
  std::string text;
  for (const auto& problem : problems) text += "\n  " + problem;
  return text;
}

// Problems are gathered instead of asserted one by one, so one run names every mismatch. Together
// the checks split the granted commands into two sets that share no name, those with a row and
// those waiting, and refuse a name in either set that is not granted.
TEST(CommandMap, EveryRowIsGrantedAndEveryGrantedCommandHasARowOrWaitsInTheNotYetBuiltList) {
  const Names granted = granted_commands();
  Names rows;
  std::vector<std::string> problems;
  for (const Command& command : commands()) {
    // emplace reports false for a name already held, which is how a second row is noticed; the
    // filled set then serves the two loops below.
    if (!rows.emplace(command.name).second) problems.push_back(std::string(command.name) + ": two rows");
    if (!granted.contains(command.name))
      problems.push_back(std::string(command.name) + ": a row no capability grants");
  }
  Names waiting;
  for (std::string_view name : commands_not_yet_built()) {
    if (!waiting.emplace(name).second)
      problems.push_back(std::string(name) + ": listed twice as not yet built");
    if (rows.contains(name))
      problems.push_back(std::string(name) + ": has a row and is still listed as not yet built");
    if (!granted.contains(name))
      problems.push_back(std::string(name) + ": listed as not yet built, but no capability grants it");
  }
  for (const std::string& name : granted) {
    if (!rows.contains(name) && !waiting.contains(name))
      problems.push_back(name + ": granted, but has no row and is not listed as not yet built");
  }
  EXPECT_TRUE(problems.empty()) << lines(problems);
  // The loops above compare names, while this compares only the count with the context's own
  // command list; a command granted by several capabilities counts once.
  EXPECT_EQ(granted.size(), context::ipc_commands().size());
}

// These two bodies serve only as template arguments: the test below reads the rows built from them
// and never calls either.
void bare() {}
void keyed(platform::Window, int, std::reference_wrapper<platform::App>, bool) {}

TEST(CommandMap, ARowKeepsItsPageKeysInReadingOrderAndNothingElse) {
  constexpr Command none = sync_command<&bare>("test_none");
  // The four markers stand for the four parameters of keyed in order, and only the two Page
  // markers carry a key. The keys are named against their order, so sorting them would give first,
  // second and fail the comparison.
  constexpr Command mixed =
      sync_command<&keyed, CallingWindow, Page<"second", int>, State<platform::App>, Page<"first", bool>>(
          "test_mixed");
  EXPECT_TRUE(none.page_keys.empty());
  EXPECT_EQ(std::vector<std::string_view>(mixed.page_keys.begin(), mixed.page_keys.end()),
            (std::vector<std::string_view>{"second", "first"}));
}

TEST(CommandMap, EveryPushIsListedOnceAndEveryChannelIsAPageArgumentOfItsCommand) {
  std::vector<std::string> problems;
  Names events;
  for (const EventRow& row : native::events())
    if (!events.emplace(row.name).second) problems.push_back(std::string(row.name) + ": two event rows");
  // Held as command and key together, because two commands may each have a channel under the same
  // key.
  Names channels;
  for (const ChannelRow& row : native::channels()) {
    if (!channels.emplace(std::string(row.command) + " " + std::string(row.key)).second)
      problems.push_back(std::string(row.command) + " " + std::string(row.key) + ": two channel rows");
    // An empty text means the row is sound; otherwise the text already names the channel and is
    // reported as it is.
    if (std::string fault = channel_fault(commands(), row); !fault.empty()) problems.push_back(fault);
  }
  EXPECT_TRUE(problems.empty()) << lines(problems);
}

TEST(CommandMap, AChannelRowOfNoCommandOrNoArgumentOfItIsNamed) {
  // The row is only looked up by its name and keys here, so it needs no body.
  void (*no_body)(platform::Invocation&) = nullptr;
  constexpr std::array<std::string_view, 2> keys{"onStatus", "player"};
  const std::array<Command, 1> table{Command{"test_connect", Mode::task, no_body, keys}};
  struct Case {
    const char* why;
    ChannelRow row;
    std::string fault;
  };
  // Names and keys must match whole and in exact case: test_connected is not taken for
  // test_connect, nor onstatus for onStatus. A key the command does have, such as player, passes.
  const std::vector<Case> cases{
      {"a page argument of the command", {"test_connect", "onStatus"}, ""},
      {"the command's other argument", {"test_connect", "player"}, ""},
      {"a command the table lacks",
       {"test_connected", "onStatus"},
       "the channel onStatus names no command test_connected"},
      {"a key the command does not read",
       {"test_connect", "onEvent"},
       "the channel onEvent is no argument of test_connect"},
      {"a key differing in letter case",
       {"test_connect", "onstatus"},
       "the channel onstatus is no argument of test_connect"},
  };
  for (const Case& c : cases) EXPECT_EQ(channel_fault(table, c.row), c.fault) << c.why;
}

TEST(CommandMap, TheProbePrintsTheRowsWithTheirPageKeysAndRefusesArguments) {
  const auto run = orlume::testing::probe({"commands"});
  EXPECT_EQ(run.status, 0) << run.errors;
  // Whole row texts are searched for, so the keys must come in reading order, and a command
  // without keys must print an empty list instead of leaving the member out.
  EXPECT_NE(run.out.find(R"({"name":"desktop_set_theme","args":["theme","background"]})"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(R"({"name":"desktop_quit","args":[]})"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"("plugin:window|start_dragging")"), std::string::npos) << run.out;
  // The single line feed shows that the whole table is printed as one line.
  EXPECT_EQ(std::ranges::count(run.out, '\n'), 1);
  EXPECT_EQ(orlume::testing::probe({"commands", "extra"}).status, 2);
}

}  // namespace
}  // namespace orlume::native
