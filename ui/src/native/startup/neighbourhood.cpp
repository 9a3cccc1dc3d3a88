#include "neighbourhood.hpp"

#include "orlume/native/web_game/games.hpp"

namespace orlume::native {
namespace {

class Neighbourhood final : public Neighbours {
 public:
  void web_games_disconnect(const platform::App& app) override {
    if (auto* games = app.state<web_game::Games>()) games->disconnect(app);
  }
  void web_games_observe(const platform::App& app, const platform::Channel& channel) override {
    if (auto* games = app.state<web_game::Games>()) games->observe(channel);
  }
  void web_games_account(const platform::App& app, const orlume::auth::Account& account) override {
    if (auto* games = app.state<web_game::Games>()) games->account(app, account);
  }
};

}  // namespace

std::shared_ptr<Neighbours> make_neighbourhood() {
  return std::make_shared<Neighbourhood>();
}

}  // namespace orlume::native
