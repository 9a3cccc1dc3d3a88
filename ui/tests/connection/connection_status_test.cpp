#include <gtest/gtest.h>

#include "orlume/core/json/parse.hpp"
#include "orlume/environment/environment.hpp"
#include "orlume/native/connection/status.hpp"

namespace orlume::native {
namespace {

json::Value parsed(std::string_view text) { return json::parse(text).value_or(json::Value::null()); }

TEST(ConnectionStatus, IsWrittenCompactlyWithTheStateFirstForEveryState) {
  const environment::PasswordReset reset{environment::PasswordReset::Website{"https://orlume.example/auth/forgot-password"}};
  struct Case {
    Connection status;
    std::string golden;
  } cases[] = {
      {connection::Connecting{}, R"({"state":"connecting"})"},
      {connection::Connected{parsed(R"({"status":"signed_out","revision":3})"), parsed(R"({"games":[]})"), reset},
       R"({"state":"connected","account":{"status":"signed_out","revision":3},"library":{"games":[]},)"
       R"("password_reset":{"kind":"website","url":"https://orlume.example/auth/forgot-password"}})"},
      {connection::Account{parsed(R"({"status":"signed_in"})")}, R"({"state":"account","account":{"status":"signed_in"}})"},
      {connection::Library{parsed(R"({"revision":7})")}, R"({"state":"library","library":{"revision":7}})"},
      {connection::WebGames{parsed(R"({"playerId":null,"accountRevision":0,"games":[]})")},
       R"({"state":"web_games","web_games":{"playerId":null,"accountRevision":0,"games":[]}})"},
      {connection::Social{parsed(R"({"revision":1,"inboxUnread":2})")},
       R"({"state":"social","social":{"revision":1,"inboxUnread":2}})"},
      // The member of "game_checkout" is "checkout"; a state without a prompt keeps "prompt":null.
      {connection::GameCheckout{parsed(R"({"revision":4,"prompt":null})")},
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
  auto written = write_status(connection::Connected{json::Value::null(), json::Value::null(), production.password_reset()});
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(*written, R"({"state":"connected","account":null,"library":null,"password_reset":)"
                      R"({"kind":"website","url":"https://account.orlume.games/auth/forgot-password"}})");
}

}  // namespace
}  // namespace orlume::native
