#include <gtest/gtest.h>

#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/environment/environment.hpp"
#include "orlume/native/connection/status.hpp"

namespace orlume::native {
namespace {

orlume::auth::Account account(std::string_view text) {
  return json::read_text<orlume::auth::Account>(text).value_or(orlume::auth::Account{});
}
orlume::library::Snapshot library(std::string_view text) {
  return json::read_text<orlume::library::Snapshot>(text).value_or(orlume::library::Snapshot{});
}

// A library as the daemon might send it: its own member order, a member this side does not know.
constexpr std::string_view kDaemonLibrary =
    R"({"items":[],"revision":7,"novel":true,"updates":[],"checkingUpdates":false,"movingStorage":false,)"
    R"("storage":{"location":"/g","usedBytes":1,"availableBytes":2,"reclaimableBytes":3},)"
    R"("preferences":{"bytesPerSecond":0,"pauseWhilePlaying":true,"scheduleStart":0,"scheduleEnd":0}})";
// The same library written anew: every member in writer order, absent ones as null, the unknown one gone.
constexpr std::string_view kWrittenLibrary =
    R"({"revision":7,"playerId":null,"target":null,"items":[],"updates":[],)"
    R"("preferences":{"notifications":false,"bytesPerSecond":0,"pauseWhilePlaying":true,"scheduleStart":0,)"
    R"("scheduleEnd":0,"pauseUpdates":false},)"
    R"("storage":{"usedBytes":1,"availableBytes":2,"reclaimableBytes":3,"location":"/g"},)"
    R"("checkingUpdates":false,"movingStorage":false,"managementProblem":null})";

TEST(ConnectionStatus, IsWrittenCompactlyWithTheStateFirstForEveryState) {
  const environment::PasswordReset reset{
      environment::PasswordReset::Website{"https://orlume.example/auth/forgot-password"}};
  struct Case {
    Connection status;
    std::string golden;
  } cases[] = {
      {connection::Connecting{}, R"({"state":"connecting"})"},
      // The account is written by its own writer: every member in its order, "deleteAfter" only when
      // present.
      {connection::Connected{account(R"({"status":"signed_out","revision":3})"), library(kDaemonLibrary),
                             reset},
       R"({"state":"connected","account":{"revision":3,"status":"signed_out","player":null,"problem":null},)"
       R"("library":)" +
           std::string(kWrittenLibrary) +
           ","
           R"("password_reset":{"kind":"website","url":"https://orlume.example/auth/forgot-password"}})"},
      {connection::Account{account(R"({"deleteAfter":"2027-01-01T00:00:00Z","status":"error","revision":9,)"
                                   R"("problem":"account_closed","email":"a@b.c"})")},
       R"({"state":"account","account":{"revision":9,"status":"error","player":null,"problem":"account_closed",)"
       R"("deleteAfter":"2027-01-01T00:00:00Z"}})"},
      // The library is written anew by its own writer, never passed on as the daemon's text.
      {connection::Library{library(kDaemonLibrary)},
       R"({"state":"library","library":)" + std::string(kWrittenLibrary) + "}"},
      {connection::WebGames{{.player_id = std::nullopt, .account_revision = std::nullopt, .games = {}}},
       R"({"state":"web_games","web_games":{"playerId":null,"accountRevision":null,"games":[]}})"},
      {connection::WebGames{{.player_id = "p-1", .account_revision = 4, .games = {{"g-a", "web-game-2"}}}},
       R"({"state":"web_games","web_games":{"playerId":"p-1","accountRevision":4,)"
       R"("games":[{"gameId":"g-a","windowId":"web-game-2"}]}})"},
      // The social state is written by its own writer: every member, "navigation" only when present.
      {connection::Social{orlume::auth::social::Snapshot{.revision = 1, .inbox_unread = 2}},
       R"({"state":"social","social":{"revision":1,"availability":"signed_out","playerId":null,"problem":null,)"
       R"("live":false,"friends":[],"incomingRequests":[],"outgoingRequests":[],"blocked":[],"presenceSettings":null,)"
       R"("party":null,"incomingInvitations":[],"outgoingInvitations":[],"conversations":[],"outbox":[],)"
       R"("messagesUnread":0,"inboxUnread":2,"messagesRevision":0,"partyChatRevision":0,"inboxRevision":0,)"
       R"("presentation":null,"consent":null}})"},
      // The member of "game_checkout" is "checkout"; a state without a prompt keeps "prompt":null.
      {connection::GameCheckout{orlume::auth::game_checkout::Snapshot{.revision = 4}},
       R"({"state":"game_checkout","checkout":{"revision":4,"prompt":null}})"},
      {connection::Disconnected{}, R"({"state":"disconnected"})"},
  };
  for (const auto& c : cases) {
    auto written = write_status(c.status);
    ASSERT_TRUE(written.has_value()) << c.golden;
    EXPECT_EQ(*written, c.golden);
  }
}

TEST(ConnectionStatus, ConnectedCarriesTheProductionPasswordResetPage) {
  const environment::Environment production(environment::Environment::Production);
  auto written = write_status(
      connection::Connected{orlume::auth::Account{}, library(kDaemonLibrary), production.password_reset()});
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(*written, R"({"state":"connected","account":{"revision":0,"status":"signed_out","player":null,)"
                      R"("problem":null},"library":)" +
                          std::string(kWrittenLibrary) +
                          R"(,"password_reset":)"
                          R"({"kind":"website","url":"https://account.orlume.games/auth/forgot-password"}})");
}

}  // namespace
}  // namespace orlume::native
