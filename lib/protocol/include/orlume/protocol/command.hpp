#pragma once
// The command of a control request: one of 54 kinds. Kinds without members are written as their
// bare wire name, the others as {"wire_name": {members...}}. Payload records of the domains are
// carried as JSON values until those domains describe them; passwords, captcha tokens and
// invitation tokens are Secrets.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orlume/core/json/record.hpp"
#include "orlume/core/json_secret.hpp"
#include "orlume/core/secret.hpp"

namespace orlume::protocol {

namespace command {

struct Mod {
  json::Value action;
};

struct Status {};

struct Watch {};

struct Shutdown {};

struct AccountWatch {};

struct LibraryWatch {};

struct LibraryManage {
  json::Value action;
};

struct Install {
  std::string game_id;
  std::string title;
  std::optional<std::string> artwork{};
};

struct Download {
  std::string game_id;
  json::Value action;
};

struct PrivateVersionRedeem {
  std::string player_id;
  Secret invitation;
};

struct PrivateInstall {
  std::string player_id;
  json::Value version;
};

struct PrivateDownload {
  std::string player_id;
  std::string game_id;
  std::string release_id;
  json::Value action;
};

struct AuthBegin {
  json::Value provider;
};

struct AuthPasswordBegin {};

struct AuthPassword {
  std::string email;
  Secret password;
  Secret captcha_token;
  json::Value attempt;
};

struct AuthSignUp {
  std::string email;
  Secret password;
  Secret captcha_token;
  json::Value attempt;
};

struct AuthResetPassword {
  std::string email;
  Secret captcha_token;
  json::Value attempt;
};

struct AuthPasswordCancel {
  json::Value attempt;
};

struct AuthCancel {
  std::optional<std::uint64_t> attempt{};
};

struct AuthLogout {};

struct AuthLogoutEverywhere {};

struct Onboarding {
  std::string player_id;
  json::Value action;
};

struct Sparks {
  std::string player_id;
  json::Value action;
};

struct GamePurchase {
  std::string player_id;
  std::string game_id;
  json::Value action;
};

struct ItemPurchase {
  std::string player_id;
  json::Value action;
};

struct BundlePrice {
  std::string player_id;
  std::string game_id;
  std::string key;
};

struct OwnedItems {
  std::string player_id;
  std::string game_id;
};

struct Catalog {
  std::optional<std::string> cursor{};
  std::optional<json::Value> shelf{};
};

struct Artwork {
  std::string path;
};

struct GameDetail {
  std::string game;
  std::optional<std::string> player_id{};
};

struct Ideas {
  json::Value query;
};

struct GameComments {
  std::string game;
  json::Value query;
  std::optional<std::string> player_id{};
};

struct GameUpdates {
  std::string game;
  std::optional<std::string> cursor{};
  std::optional<std::string> player_id{};
};

struct StoreItems {
  std::optional<std::string> cursor{};
  std::optional<std::string> game{};
  std::optional<std::string> player_id{};
};

struct Remix {
  std::string player_id;
  std::string game_id;
};

struct WebGame {
  std::string player_id;
  std::string game_id;
};

struct GamePage {
  std::string player_id;
  std::string game_id;
  json::Value action;
};

struct Idea {
  std::string player_id;
  std::string idea_id;
  json::Value action;
};

struct IdeaBoard {
  std::string player_id;
  json::Value action;
};

struct SavedGames {
  std::string player_id;
};

struct Settings {
  std::string player_id;
  json::Value action;
};

struct FrontPage {
  std::optional<std::string> player_id{};
};

struct StoreEvents {
  std::optional<std::string> player_id{};
  std::vector<json::Value> events;
};

struct Discovery {
  std::string player_id;
  json::Value action;
};

struct Referrals {
  std::string player_id;
  json::Value action;
};

struct Passport {
  std::string player_id;
  std::optional<std::string> cursor{};
};

struct Purchases {
  std::string player_id;
  json::Value action;
};

struct PassportArtwork {
  std::string url;
  std::string digest;
};

struct Assistant {
  std::string player_id;
  json::Value action;
};

struct AssistantTurn {
  std::string player_id;
  json::Value turn;
};

struct SocialWatch {};

struct Social {
  std::string player_id;
  json::Value action;
};

struct GameCheckoutWatch {};

struct GameCheckout {
  std::string player_id;
  json::Value action;
};

}  // namespace command

// Each kind is also reachable as Command::<Kind>.
struct Command
    : std::variant<command::Mod, command::Status, command::Watch, command::Shutdown, command::AccountWatch,
                   command::LibraryWatch, command::LibraryManage, command::Install, command::Download,
                   command::PrivateVersionRedeem, command::PrivateInstall, command::PrivateDownload,
                   command::AuthBegin, command::AuthPasswordBegin, command::AuthPassword, command::AuthSignUp,
                   command::AuthResetPassword, command::AuthPasswordCancel, command::AuthCancel,
                   command::AuthLogout, command::AuthLogoutEverywhere, command::Onboarding, command::Sparks,
                   command::GamePurchase, command::ItemPurchase, command::BundlePrice, command::OwnedItems,
                   command::Catalog, command::Artwork, command::GameDetail, command::Ideas,
                   command::GameComments, command::GameUpdates, command::StoreItems, command::Remix,
                   command::WebGame, command::GamePage, command::Idea, command::IdeaBoard,
                   command::SavedGames, command::Settings, command::FrontPage, command::StoreEvents,
                   command::Discovery, command::Referrals, command::Passport, command::Purchases,
                   command::PassportArtwork, command::Assistant, command::AssistantTurn, command::SocialWatch,
                   command::Social, command::GameCheckoutWatch, command::GameCheckout> {
  using variant::variant;

  using Mod = command::Mod;
  using Status = command::Status;
  using Watch = command::Watch;
  using Shutdown = command::Shutdown;
  using AccountWatch = command::AccountWatch;
  using LibraryWatch = command::LibraryWatch;
  using LibraryManage = command::LibraryManage;
  using Install = command::Install;
  using Download = command::Download;
  using PrivateVersionRedeem = command::PrivateVersionRedeem;
  using PrivateInstall = command::PrivateInstall;
  using PrivateDownload = command::PrivateDownload;
  using AuthBegin = command::AuthBegin;
  using AuthPasswordBegin = command::AuthPasswordBegin;
  using AuthPassword = command::AuthPassword;
  using AuthSignUp = command::AuthSignUp;
  using AuthResetPassword = command::AuthResetPassword;
  using AuthPasswordCancel = command::AuthPasswordCancel;
  using AuthCancel = command::AuthCancel;
  using AuthLogout = command::AuthLogout;
  using AuthLogoutEverywhere = command::AuthLogoutEverywhere;
  using Onboarding = command::Onboarding;
  using Sparks = command::Sparks;
  using GamePurchase = command::GamePurchase;
  using ItemPurchase = command::ItemPurchase;
  using BundlePrice = command::BundlePrice;
  using OwnedItems = command::OwnedItems;
  using Catalog = command::Catalog;
  using Artwork = command::Artwork;
  using GameDetail = command::GameDetail;
  using Ideas = command::Ideas;
  using GameComments = command::GameComments;
  using GameUpdates = command::GameUpdates;
  using StoreItems = command::StoreItems;
  using Remix = command::Remix;
  using WebGame = command::WebGame;
  using GamePage = command::GamePage;
  using Idea = command::Idea;
  using IdeaBoard = command::IdeaBoard;
  using SavedGames = command::SavedGames;
  using Settings = command::Settings;
  using FrontPage = command::FrontPage;
  using StoreEvents = command::StoreEvents;
  using Discovery = command::Discovery;
  using Referrals = command::Referrals;
  using Passport = command::Passport;
  using Purchases = command::Purchases;
  using PassportArtwork = command::PassportArtwork;
  using Assistant = command::Assistant;
  using AssistantTurn = command::AssistantTurn;
  using SocialWatch = command::SocialWatch;
  using Social = command::Social;
  using GameCheckoutWatch = command::GameCheckoutWatch;
  using GameCheckout = command::GameCheckout;
};

namespace command {

constexpr auto describe(json::tag<Mod>) {
  return json::record<Mod>("Mod", json::strict, json::member("action", &Mod::action));
}

constexpr auto describe(json::tag<LibraryManage>) {
  return json::record<LibraryManage>("LibraryManage", json::strict,
                                     json::member("action", &LibraryManage::action));
}

constexpr auto describe(json::tag<Install>) {
  return json::record<Install>("Install", json::strict, json::member("game_id", &Install::game_id),
                               json::member("title", &Install::title),
                               json::member("artwork", &Install::artwork, json::absent_as_null));
}

constexpr auto describe(json::tag<Download>) {
  return json::record<Download>("Download", json::strict, json::member("game_id", &Download::game_id),
                                json::member("action", &Download::action));
}

constexpr auto describe(json::tag<PrivateVersionRedeem>) {
  return json::record<PrivateVersionRedeem>("PrivateVersionRedeem", json::strict,
                                            json::member("player_id", &PrivateVersionRedeem::player_id),
                                            json::member("invitation", &PrivateVersionRedeem::invitation));
}

constexpr auto describe(json::tag<PrivateInstall>) {
  return json::record<PrivateInstall>("PrivateInstall", json::strict,
                                      json::member("player_id", &PrivateInstall::player_id),
                                      json::member("version", &PrivateInstall::version));
}

constexpr auto describe(json::tag<PrivateDownload>) {
  return json::record<PrivateDownload>("PrivateDownload", json::strict,
                                       json::member("player_id", &PrivateDownload::player_id),
                                       json::member("game_id", &PrivateDownload::game_id),
                                       json::member("release_id", &PrivateDownload::release_id),
                                       json::member("action", &PrivateDownload::action));
}

constexpr auto describe(json::tag<AuthBegin>) {
  return json::record<AuthBegin>("AuthBegin", json::strict, json::member("provider", &AuthBegin::provider));
}

constexpr auto describe(json::tag<AuthPassword>) {
  return json::record<AuthPassword>("AuthPassword", json::strict, json::member("email", &AuthPassword::email),
                                    json::member("password", &AuthPassword::password),
                                    json::member("captcha_token", &AuthPassword::captcha_token),
                                    json::member("attempt", &AuthPassword::attempt));
}

constexpr auto describe(json::tag<AuthSignUp>) {
  return json::record<AuthSignUp>("AuthSignUp", json::strict, json::member("email", &AuthSignUp::email),
                                  json::member("password", &AuthSignUp::password),
                                  json::member("captcha_token", &AuthSignUp::captcha_token),
                                  json::member("attempt", &AuthSignUp::attempt));
}

constexpr auto describe(json::tag<AuthResetPassword>) {
  return json::record<AuthResetPassword>("AuthResetPassword", json::strict,
                                         json::member("email", &AuthResetPassword::email),
                                         json::member("captcha_token", &AuthResetPassword::captcha_token),
                                         json::member("attempt", &AuthResetPassword::attempt));
}

constexpr auto describe(json::tag<AuthPasswordCancel>) {
  return json::record<AuthPasswordCancel>("AuthPasswordCancel", json::strict,
                                          json::member("attempt", &AuthPasswordCancel::attempt));
}

constexpr auto describe(json::tag<AuthCancel>) {
  return json::record<AuthCancel>("AuthCancel", json::strict,
                                  json::member("attempt", &AuthCancel::attempt, json::absent_as_null));
}

constexpr auto describe(json::tag<Onboarding>) {
  return json::record<Onboarding>("Onboarding", json::strict,
                                  json::member("player_id", &Onboarding::player_id),
                                  json::member("action", &Onboarding::action));
}

constexpr auto describe(json::tag<Sparks>) {
  return json::record<Sparks>("Sparks", json::strict, json::member("player_id", &Sparks::player_id),
                              json::member("action", &Sparks::action));
}

constexpr auto describe(json::tag<GamePurchase>) {
  return json::record<GamePurchase>(
      "GamePurchase", json::strict, json::member("player_id", &GamePurchase::player_id),
      json::member("game_id", &GamePurchase::game_id), json::member("action", &GamePurchase::action));
}

constexpr auto describe(json::tag<ItemPurchase>) {
  return json::record<ItemPurchase>("ItemPurchase", json::strict,
                                    json::member("player_id", &ItemPurchase::player_id),
                                    json::member("action", &ItemPurchase::action));
}

constexpr auto describe(json::tag<BundlePrice>) {
  return json::record<BundlePrice>(
      "BundlePrice", json::strict, json::member("player_id", &BundlePrice::player_id),
      json::member("game_id", &BundlePrice::game_id), json::member("key", &BundlePrice::key));
}

constexpr auto describe(json::tag<OwnedItems>) {
  return json::record<OwnedItems>("OwnedItems", json::strict,
                                  json::member("player_id", &OwnedItems::player_id),
                                  json::member("game_id", &OwnedItems::game_id));
}

constexpr auto describe(json::tag<Catalog>) {
  return json::record<Catalog>("Catalog", json::strict,
                               json::member("cursor", &Catalog::cursor, json::absent_as_null),
                               json::member("shelf", &Catalog::shelf, json::left_out_when_absent));
}

constexpr auto describe(json::tag<Artwork>) {
  return json::record<Artwork>("Artwork", json::strict, json::member("path", &Artwork::path));
}

constexpr auto describe(json::tag<GameDetail>) {
  return json::record<GameDetail>(
      "GameDetail", json::strict, json::member("game", &GameDetail::game),
      json::member("player_id", &GameDetail::player_id, json::left_out_when_absent));
}

constexpr auto describe(json::tag<Ideas>) {
  return json::record<Ideas>("Ideas", json::strict, json::member("query", &Ideas::query));
}

constexpr auto describe(json::tag<GameComments>) {
  return json::record<GameComments>(
      "GameComments", json::strict, json::member("game", &GameComments::game),
      json::member("query", &GameComments::query),
      json::member("player_id", &GameComments::player_id, json::left_out_when_absent));
}

constexpr auto describe(json::tag<GameUpdates>) {
  return json::record<GameUpdates>(
      "GameUpdates", json::strict, json::member("game", &GameUpdates::game),
      json::member("cursor", &GameUpdates::cursor, json::absent_as_null),
      json::member("player_id", &GameUpdates::player_id, json::left_out_when_absent));
}

constexpr auto describe(json::tag<StoreItems>) {
  return json::record<StoreItems>(
      "StoreItems", json::strict, json::member("cursor", &StoreItems::cursor, json::absent_as_null),
      json::member("game", &StoreItems::game, json::left_out_when_absent),
      json::member("player_id", &StoreItems::player_id, json::left_out_when_absent));
}

constexpr auto describe(json::tag<Remix>) {
  return json::record<Remix>("Remix", json::strict, json::member("player_id", &Remix::player_id),
                             json::member("game_id", &Remix::game_id));
}

constexpr auto describe(json::tag<WebGame>) {
  return json::record<WebGame>("WebGame", json::strict, json::member("player_id", &WebGame::player_id),
                               json::member("game_id", &WebGame::game_id));
}

constexpr auto describe(json::tag<GamePage>) {
  return json::record<GamePage>("GamePage", json::strict, json::member("player_id", &GamePage::player_id),
                                json::member("game_id", &GamePage::game_id),
                                json::member("action", &GamePage::action));
}

constexpr auto describe(json::tag<Idea>) {
  return json::record<Idea>("Idea", json::strict, json::member("player_id", &Idea::player_id),
                            json::member("idea_id", &Idea::idea_id), json::member("action", &Idea::action));
}

constexpr auto describe(json::tag<IdeaBoard>) {
  return json::record<IdeaBoard>("IdeaBoard", json::strict, json::member("player_id", &IdeaBoard::player_id),
                                 json::member("action", &IdeaBoard::action));
}

constexpr auto describe(json::tag<SavedGames>) {
  return json::record<SavedGames>("SavedGames", json::strict,
                                  json::member("player_id", &SavedGames::player_id));
}

constexpr auto describe(json::tag<Settings>) {
  return json::record<Settings>("Settings", json::strict, json::member("player_id", &Settings::player_id),
                                json::member("action", &Settings::action));
}

constexpr auto describe(json::tag<FrontPage>) {
  return json::record<FrontPage>("FrontPage", json::strict,
                                 json::member("player_id", &FrontPage::player_id, json::absent_as_null));
}

constexpr auto describe(json::tag<StoreEvents>) {
  return json::record<StoreEvents>("StoreEvents", json::strict,
                                   json::member("player_id", &StoreEvents::player_id, json::absent_as_null),
                                   json::member("events", &StoreEvents::events));
}

constexpr auto describe(json::tag<Discovery>) {
  return json::record<Discovery>("Discovery", json::strict, json::member("player_id", &Discovery::player_id),
                                 json::member("action", &Discovery::action));
}

constexpr auto describe(json::tag<Referrals>) {
  return json::record<Referrals>("Referrals", json::strict, json::member("player_id", &Referrals::player_id),
                                 json::member("action", &Referrals::action));
}

constexpr auto describe(json::tag<Passport>) {
  return json::record<Passport>("Passport", json::strict, json::member("player_id", &Passport::player_id),
                                json::member("cursor", &Passport::cursor, json::absent_as_null));
}

constexpr auto describe(json::tag<Purchases>) {
  return json::record<Purchases>("Purchases", json::strict, json::member("player_id", &Purchases::player_id),
                                 json::member("action", &Purchases::action));
}

constexpr auto describe(json::tag<PassportArtwork>) {
  return json::record<PassportArtwork>("PassportArtwork", json::strict,
                                       json::member("url", &PassportArtwork::url),
                                       json::member("digest", &PassportArtwork::digest));
}

constexpr auto describe(json::tag<Assistant>) {
  return json::record<Assistant>("Assistant", json::strict, json::member("player_id", &Assistant::player_id),
                                 json::member("action", &Assistant::action));
}

constexpr auto describe(json::tag<AssistantTurn>) {
  return json::record<AssistantTurn>("AssistantTurn", json::strict,
                                     json::member("player_id", &AssistantTurn::player_id),
                                     json::member("turn", &AssistantTurn::turn));
}

constexpr auto describe(json::tag<Social>) {
  return json::record<Social>("Social", json::strict, json::member("player_id", &Social::player_id),
                              json::member("action", &Social::action));
}

constexpr auto describe(json::tag<GameCheckout>) {
  return json::record<GameCheckout>("GameCheckout", json::strict,
                                    json::member("player_id", &GameCheckout::player_id),
                                    json::member("action", &GameCheckout::action));
}

}  // namespace command

constexpr auto describe(json::tag<Command>) {
  return json::externally_tagged<Command>(
      "Command", json::lenient, json::kind<command::Mod>("mod"), json::kind<command::Status>("status"),
      json::kind<command::Watch>("watch"), json::kind<command::Shutdown>("shutdown"),
      json::kind<command::AccountWatch>("account_watch"), json::kind<command::LibraryWatch>("library_watch"),
      json::kind<command::LibraryManage>("library_manage"), json::kind<command::Install>("install"),
      json::kind<command::Download>("download"),
      json::kind<command::PrivateVersionRedeem>("private_version_redeem"),
      json::kind<command::PrivateInstall>("private_install"),
      json::kind<command::PrivateDownload>("private_download"), json::kind<command::AuthBegin>("auth_begin"),
      json::kind<command::AuthPasswordBegin>("auth_password_begin"),
      json::kind<command::AuthPassword>("auth_password"), json::kind<command::AuthSignUp>("auth_sign_up"),
      json::kind<command::AuthResetPassword>("auth_reset_password"),
      json::kind<command::AuthPasswordCancel>("auth_password_cancel"),
      json::kind<command::AuthCancel>("auth_cancel"), json::kind<command::AuthLogout>("auth_logout"),
      json::kind<command::AuthLogoutEverywhere>("auth_logout_everywhere"),
      json::kind<command::Onboarding>("onboarding"), json::kind<command::Sparks>("sparks"),
      json::kind<command::GamePurchase>("game_purchase"), json::kind<command::ItemPurchase>("item_purchase"),
      json::kind<command::BundlePrice>("bundle_price"), json::kind<command::OwnedItems>("owned_items"),
      json::kind<command::Catalog>("catalog"), json::kind<command::Artwork>("artwork"),
      json::kind<command::GameDetail>("game_detail"), json::kind<command::Ideas>("ideas"),
      json::kind<command::GameComments>("game_comments"), json::kind<command::GameUpdates>("game_updates"),
      json::kind<command::StoreItems>("store_items"), json::kind<command::Remix>("remix"),
      json::kind<command::WebGame>("web_game"), json::kind<command::GamePage>("game_page"),
      json::kind<command::Idea>("idea"), json::kind<command::IdeaBoard>("idea_board"),
      json::kind<command::SavedGames>("saved_games"), json::kind<command::Settings>("settings"),
      json::kind<command::FrontPage>("front_page"), json::kind<command::StoreEvents>("store_events"),
      json::kind<command::Discovery>("discovery"), json::kind<command::Referrals>("referrals"),
      json::kind<command::Passport>("passport"), json::kind<command::Purchases>("purchases"),
      json::kind<command::PassportArtwork>("passport_artwork"), json::kind<command::Assistant>("assistant"),
      json::kind<command::AssistantTurn>("assistant_turn"), json::kind<command::SocialWatch>("social_watch"),
      json::kind<command::Social>("social"), json::kind<command::GameCheckoutWatch>("game_checkout_watch"),
      json::kind<command::GameCheckout>("game_checkout"));
}

}  // namespace orlume::protocol
