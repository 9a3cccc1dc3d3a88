#pragma once
// A reply of the daemon: one of 59 kinds, named by "state" anywhere in the object. Every kind
// carries the daemon's protocol version and a closed set of members; an unknown or repeated
// member fails the reply. Payload records of the domains are carried as JSON values until those
// domains describe them.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "orlume/core/json/record.hpp"
#include "orlume/protocol/problem.hpp"

namespace orlume::protocol {

namespace response {

struct Mod {
  std::uint32_t version = 0;
  json::Value snapshot;
};

struct ModRejected {
  std::uint32_t version = 0;
  std::string message;
};

struct PrivateVersion {
  std::uint32_t version = 0;
  json::Value snapshot;
};

struct PrivateVersionRejected {
  std::uint32_t version = 0;
  json::Value problem;
};

struct GamePurchase {
  std::uint32_t version = 0;
  json::Value snapshot;
  std::optional<std::string> checkout_url{};
  std::uint64_t account_revision = 0;
};

struct GamePurchaseRejected {
  std::uint32_t version = 0;
  json::Value problem;
};

struct ItemPurchase {
  std::uint32_t version = 0;
  json::Value snapshot;
};

struct ItemPurchaseRejected {
  std::uint32_t version = 0;
  json::Value problem;
};

struct BundlePrice {
  std::uint32_t version = 0;
  json::Value price;
};

struct OwnedItems {
  std::uint32_t version = 0;
  json::Value owned;
};

struct Sparks {
  std::uint32_t version = 0;
  json::Value snapshot;
  std::optional<std::string> checkout_url{};
  std::uint64_t account_revision = 0;
};

struct SparksRejected {
  std::uint32_t version = 0;
  json::Value problem;
};

struct Onboarding {
  std::uint32_t version = 0;
  json::Value onboarding;
};

struct OnboardingRejected {
  std::uint32_t version = 0;
  json::Value problem;
};

struct Library {
  std::uint32_t version = 0;
  json::Value library;
};

struct InstallRejected {
  std::uint32_t version = 0;
  json::Value problem;
};

struct Account {
  std::uint32_t version = 0;
  json::Value account;
};

struct AuthUrl {
  std::uint32_t version = 0;
  std::uint64_t attempt = 0;
  std::string url;
};

struct AuthPasswordReady {
  std::uint32_t version = 0;
  json::Value attempt;
};

struct AuthRejected {
  std::uint32_t version = 0;
  json::Value problem;
};

struct AuthSignUp {
  std::uint32_t version = 0;
  json::Value outcome;
};

struct AuthResetSent {
  std::uint32_t version = 0;
};

struct Catalog {
  std::uint32_t version = 0;
  json::Value page;
};

struct Artwork {
  std::uint32_t version = 0;
  std::string data;
};

struct GameDetail {
  std::uint32_t version = 0;
  json::Value detail;
};

struct Ideas {
  std::uint32_t version = 0;
  json::Value reply;
};

struct GameComments {
  std::uint32_t version = 0;
  json::Value comments;
};

struct GameUpdates {
  std::uint32_t version = 0;
  json::Value updates;
};

struct StoreItems {
  std::uint32_t version = 0;
  json::Value page;
};

struct Remix {
  std::uint32_t version = 0;
  json::Value grant;
};

struct WebGame {
  std::uint32_t version = 0;
  json::Value launch;
};

struct GamePage {
  std::uint32_t version = 0;
  json::Value page;
};

struct GamePageRejected {
  std::uint32_t version = 0;
  json::Value problem;
};

struct Idea {
  std::uint32_t version = 0;
  json::Value idea;
};

struct IdeaRejected {
  std::uint32_t version = 0;
  json::Value problem;
};

struct IdeaBoard {
  std::uint32_t version = 0;
  json::Value reply;
};

struct SavedGames {
  std::uint32_t version = 0;
  json::Value saved;
};

struct Settings {
  std::uint32_t version = 0;
  json::Value reply;
};

struct SettingsRejected {
  std::uint32_t version = 0;
  json::Value problem;
};

struct FrontPage {
  std::uint32_t version = 0;
  json::Value page;
};

struct StoreEvents {
  std::uint32_t version = 0;
};

struct Discovery {
  std::uint32_t version = 0;
  json::Value discovery;
};

struct Referrals {
  std::uint32_t version = 0;
  json::Value referrals;
};

struct ReferralsRejected {
  std::uint32_t version = 0;
  json::Value problem;
};

struct Passport {
  std::uint32_t version = 0;
  json::Value passport;
};

struct PassportRejected {
  std::uint32_t version = 0;
  json::Value problem;
};

struct Purchases {
  std::uint32_t version = 0;
  json::Value purchases;
};

struct PurchasesRejected {
  std::uint32_t version = 0;
  json::Value problem;
};

struct Assistant {
  std::uint32_t version = 0;
  json::Value reply;
};

struct AssistantEvent {
  std::uint32_t version = 0;
  json::Value event;
};

struct AssistantRejected {
  std::uint32_t version = 0;
  json::Value problem;
};

struct Ready {
  std::uint32_t version = 0;
  std::string instance;
  std::uint32_t pid = 0;
  std::uint32_t host_interface_version = 0;
};

struct Stopping {
  std::uint32_t version = 0;
  std::string instance;
};

struct Rejected {
  std::uint32_t version = 0;
  Problem code{};
};

struct Social {
  std::uint32_t version = 0;
  json::Value social;
};

struct SocialReply {
  std::uint32_t version = 0;
  json::Value reply;
};

struct SocialRejected {
  std::uint32_t version = 0;
  json::Value problem;
};

struct GameCheckout {
  std::uint32_t version = 0;
  json::Value checkout;
};

struct GameCheckoutRejected {
  std::uint32_t version = 0;
  json::Value problem;
};

}  // namespace response

// Each kind is also reachable as Response::<Kind>.
struct Response
    : std::variant<
          response::Mod, response::ModRejected, response::PrivateVersion, response::PrivateVersionRejected,
          response::GamePurchase, response::GamePurchaseRejected, response::ItemPurchase,
          response::ItemPurchaseRejected, response::BundlePrice, response::OwnedItems, response::Sparks,
          response::SparksRejected, response::Onboarding, response::OnboardingRejected, response::Library,
          response::InstallRejected, response::Account, response::AuthUrl, response::AuthPasswordReady,
          response::AuthRejected, response::AuthSignUp, response::AuthResetSent, response::Catalog,
          response::Artwork, response::GameDetail, response::Ideas, response::GameComments,
          response::GameUpdates, response::StoreItems, response::Remix, response::WebGame, response::GamePage,
          response::GamePageRejected, response::Idea, response::IdeaRejected, response::IdeaBoard,
          response::SavedGames, response::Settings, response::SettingsRejected, response::FrontPage,
          response::StoreEvents, response::Discovery, response::Referrals, response::ReferralsRejected,
          response::Passport, response::PassportRejected, response::Purchases, response::PurchasesRejected,
          response::Assistant, response::AssistantEvent, response::AssistantRejected, response::Ready,
          response::Stopping, response::Rejected, response::Social, response::SocialReply,
          response::SocialRejected, response::GameCheckout, response::GameCheckoutRejected> {
  using variant::variant;

  using Mod = response::Mod;
  using ModRejected = response::ModRejected;
  using PrivateVersion = response::PrivateVersion;
  using PrivateVersionRejected = response::PrivateVersionRejected;
  using GamePurchase = response::GamePurchase;
  using GamePurchaseRejected = response::GamePurchaseRejected;
  using ItemPurchase = response::ItemPurchase;
  using ItemPurchaseRejected = response::ItemPurchaseRejected;
  using BundlePrice = response::BundlePrice;
  using OwnedItems = response::OwnedItems;
  using Sparks = response::Sparks;
  using SparksRejected = response::SparksRejected;
  using Onboarding = response::Onboarding;
  using OnboardingRejected = response::OnboardingRejected;
  using Library = response::Library;
  using InstallRejected = response::InstallRejected;
  using Account = response::Account;
  using AuthUrl = response::AuthUrl;
  using AuthPasswordReady = response::AuthPasswordReady;
  using AuthRejected = response::AuthRejected;
  using AuthSignUp = response::AuthSignUp;
  using AuthResetSent = response::AuthResetSent;
  using Catalog = response::Catalog;
  using Artwork = response::Artwork;
  using GameDetail = response::GameDetail;
  using Ideas = response::Ideas;
  using GameComments = response::GameComments;
  using GameUpdates = response::GameUpdates;
  using StoreItems = response::StoreItems;
  using Remix = response::Remix;
  using WebGame = response::WebGame;
  using GamePage = response::GamePage;
  using GamePageRejected = response::GamePageRejected;
  using Idea = response::Idea;
  using IdeaRejected = response::IdeaRejected;
  using IdeaBoard = response::IdeaBoard;
  using SavedGames = response::SavedGames;
  using Settings = response::Settings;
  using SettingsRejected = response::SettingsRejected;
  using FrontPage = response::FrontPage;
  using StoreEvents = response::StoreEvents;
  using Discovery = response::Discovery;
  using Referrals = response::Referrals;
  using ReferralsRejected = response::ReferralsRejected;
  using Passport = response::Passport;
  using PassportRejected = response::PassportRejected;
  using Purchases = response::Purchases;
  using PurchasesRejected = response::PurchasesRejected;
  using Assistant = response::Assistant;
  using AssistantEvent = response::AssistantEvent;
  using AssistantRejected = response::AssistantRejected;
  using Ready = response::Ready;
  using Stopping = response::Stopping;
  using Rejected = response::Rejected;
  using Social = response::Social;
  using SocialReply = response::SocialReply;
  using SocialRejected = response::SocialRejected;
  using GameCheckout = response::GameCheckout;
  using GameCheckoutRejected = response::GameCheckoutRejected;
};

// The version every kind carries.
[[nodiscard]] std::uint32_t version_of(const Response& response);

namespace response {

constexpr auto describe(json::tag<Mod>) {
  return json::record<Mod>("Mod", json::strict, json::member("version", &Mod::version),
                           json::member("snapshot", &Mod::snapshot));
}

constexpr auto describe(json::tag<ModRejected>) {
  return json::record<ModRejected>("ModRejected", json::strict,
                                   json::member("version", &ModRejected::version),
                                   json::member("message", &ModRejected::message));
}

constexpr auto describe(json::tag<PrivateVersion>) {
  return json::record<PrivateVersion>("PrivateVersion", json::strict,
                                      json::member("version", &PrivateVersion::version),
                                      json::member("snapshot", &PrivateVersion::snapshot));
}

constexpr auto describe(json::tag<PrivateVersionRejected>) {
  return json::record<PrivateVersionRejected>("PrivateVersionRejected", json::strict,
                                              json::member("version", &PrivateVersionRejected::version),
                                              json::member("problem", &PrivateVersionRejected::problem));
}

constexpr auto describe(json::tag<GamePurchase>) {
  return json::record<GamePurchase>(
      "GamePurchase", json::strict, json::member("version", &GamePurchase::version),
      json::member("snapshot", &GamePurchase::snapshot),
      json::member("checkout_url", &GamePurchase::checkout_url, json::absent_as_null),
      json::member("account_revision", &GamePurchase::account_revision));
}

constexpr auto describe(json::tag<GamePurchaseRejected>) {
  return json::record<GamePurchaseRejected>("GamePurchaseRejected", json::strict,
                                            json::member("version", &GamePurchaseRejected::version),
                                            json::member("problem", &GamePurchaseRejected::problem));
}

constexpr auto describe(json::tag<ItemPurchase>) {
  return json::record<ItemPurchase>("ItemPurchase", json::strict,
                                    json::member("version", &ItemPurchase::version),
                                    json::member("snapshot", &ItemPurchase::snapshot));
}

constexpr auto describe(json::tag<ItemPurchaseRejected>) {
  return json::record<ItemPurchaseRejected>("ItemPurchaseRejected", json::strict,
                                            json::member("version", &ItemPurchaseRejected::version),
                                            json::member("problem", &ItemPurchaseRejected::problem));
}

constexpr auto describe(json::tag<BundlePrice>) {
  return json::record<BundlePrice>("BundlePrice", json::strict,
                                   json::member("version", &BundlePrice::version),
                                   json::member("price", &BundlePrice::price));
}

constexpr auto describe(json::tag<OwnedItems>) {
  return json::record<OwnedItems>("OwnedItems", json::strict, json::member("version", &OwnedItems::version),
                                  json::member("owned", &OwnedItems::owned));
}

constexpr auto describe(json::tag<Sparks>) {
  return json::record<Sparks>("Sparks", json::strict, json::member("version", &Sparks::version),
                              json::member("snapshot", &Sparks::snapshot),
                              json::member("checkout_url", &Sparks::checkout_url, json::absent_as_null),
                              json::member("account_revision", &Sparks::account_revision));
}

constexpr auto describe(json::tag<SparksRejected>) {
  return json::record<SparksRejected>("SparksRejected", json::strict,
                                      json::member("version", &SparksRejected::version),
                                      json::member("problem", &SparksRejected::problem));
}

constexpr auto describe(json::tag<Onboarding>) {
  return json::record<Onboarding>("Onboarding", json::strict, json::member("version", &Onboarding::version),
                                  json::member("onboarding", &Onboarding::onboarding));
}

constexpr auto describe(json::tag<OnboardingRejected>) {
  return json::record<OnboardingRejected>("OnboardingRejected", json::strict,
                                          json::member("version", &OnboardingRejected::version),
                                          json::member("problem", &OnboardingRejected::problem));
}

constexpr auto describe(json::tag<Library>) {
  return json::record<Library>("Library", json::strict, json::member("version", &Library::version),
                               json::member("library", &Library::library));
}

constexpr auto describe(json::tag<InstallRejected>) {
  return json::record<InstallRejected>("InstallRejected", json::strict,
                                       json::member("version", &InstallRejected::version),
                                       json::member("problem", &InstallRejected::problem));
}

constexpr auto describe(json::tag<Account>) {
  return json::record<Account>("Account", json::strict, json::member("version", &Account::version),
                               json::member("account", &Account::account));
}

constexpr auto describe(json::tag<AuthUrl>) {
  return json::record<AuthUrl>("AuthUrl", json::strict, json::member("version", &AuthUrl::version),
                               json::member("attempt", &AuthUrl::attempt),
                               json::member("url", &AuthUrl::url));
}

constexpr auto describe(json::tag<AuthPasswordReady>) {
  return json::record<AuthPasswordReady>("AuthPasswordReady", json::strict,
                                         json::member("version", &AuthPasswordReady::version),
                                         json::member("attempt", &AuthPasswordReady::attempt));
}

constexpr auto describe(json::tag<AuthRejected>) {
  return json::record<AuthRejected>("AuthRejected", json::strict,
                                    json::member("version", &AuthRejected::version),
                                    json::member("problem", &AuthRejected::problem));
}

constexpr auto describe(json::tag<AuthSignUp>) {
  return json::record<AuthSignUp>("AuthSignUp", json::strict, json::member("version", &AuthSignUp::version),
                                  json::member("outcome", &AuthSignUp::outcome));
}

constexpr auto describe(json::tag<AuthResetSent>) {
  return json::record<AuthResetSent>("AuthResetSent", json::strict,
                                     json::member("version", &AuthResetSent::version));
}

constexpr auto describe(json::tag<Catalog>) {
  return json::record<Catalog>("Catalog", json::strict, json::member("version", &Catalog::version),
                               json::member("page", &Catalog::page));
}

constexpr auto describe(json::tag<Artwork>) {
  return json::record<Artwork>("Artwork", json::strict, json::member("version", &Artwork::version),
                               json::member("data", &Artwork::data));
}

constexpr auto describe(json::tag<GameDetail>) {
  return json::record<GameDetail>("GameDetail", json::strict, json::member("version", &GameDetail::version),
                                  json::member("detail", &GameDetail::detail));
}

constexpr auto describe(json::tag<Ideas>) {
  return json::record<Ideas>("Ideas", json::strict, json::member("version", &Ideas::version),
                             json::member("reply", &Ideas::reply));
}

constexpr auto describe(json::tag<GameComments>) {
  return json::record<GameComments>("GameComments", json::strict,
                                    json::member("version", &GameComments::version),
                                    json::member("comments", &GameComments::comments));
}

constexpr auto describe(json::tag<GameUpdates>) {
  return json::record<GameUpdates>("GameUpdates", json::strict,
                                   json::member("version", &GameUpdates::version),
                                   json::member("updates", &GameUpdates::updates));
}

constexpr auto describe(json::tag<StoreItems>) {
  return json::record<StoreItems>("StoreItems", json::strict, json::member("version", &StoreItems::version),
                                  json::member("page", &StoreItems::page));
}

constexpr auto describe(json::tag<Remix>) {
  return json::record<Remix>("Remix", json::strict, json::member("version", &Remix::version),
                             json::member("grant", &Remix::grant));
}

constexpr auto describe(json::tag<WebGame>) {
  return json::record<WebGame>("WebGame", json::strict, json::member("version", &WebGame::version),
                               json::member("launch", &WebGame::launch));
}

constexpr auto describe(json::tag<GamePage>) {
  return json::record<GamePage>("GamePage", json::strict, json::member("version", &GamePage::version),
                                json::member("page", &GamePage::page));
}

constexpr auto describe(json::tag<GamePageRejected>) {
  return json::record<GamePageRejected>("GamePageRejected", json::strict,
                                        json::member("version", &GamePageRejected::version),
                                        json::member("problem", &GamePageRejected::problem));
}

constexpr auto describe(json::tag<Idea>) {
  return json::record<Idea>("Idea", json::strict, json::member("version", &Idea::version),
                            json::member("idea", &Idea::idea));
}

constexpr auto describe(json::tag<IdeaRejected>) {
  return json::record<IdeaRejected>("IdeaRejected", json::strict,
                                    json::member("version", &IdeaRejected::version),
                                    json::member("problem", &IdeaRejected::problem));
}

constexpr auto describe(json::tag<IdeaBoard>) {
  return json::record<IdeaBoard>("IdeaBoard", json::strict, json::member("version", &IdeaBoard::version),
                                 json::member("reply", &IdeaBoard::reply));
}

constexpr auto describe(json::tag<SavedGames>) {
  return json::record<SavedGames>("SavedGames", json::strict, json::member("version", &SavedGames::version),
                                  json::member("saved", &SavedGames::saved));
}

constexpr auto describe(json::tag<Settings>) {
  return json::record<Settings>("Settings", json::strict, json::member("version", &Settings::version),
                                json::member("reply", &Settings::reply));
}

constexpr auto describe(json::tag<SettingsRejected>) {
  return json::record<SettingsRejected>("SettingsRejected", json::strict,
                                        json::member("version", &SettingsRejected::version),
                                        json::member("problem", &SettingsRejected::problem));
}

constexpr auto describe(json::tag<FrontPage>) {
  return json::record<FrontPage>("FrontPage", json::strict, json::member("version", &FrontPage::version),
                                 json::member("page", &FrontPage::page));
}

constexpr auto describe(json::tag<StoreEvents>) {
  return json::record<StoreEvents>("StoreEvents", json::strict,
                                   json::member("version", &StoreEvents::version));
}

constexpr auto describe(json::tag<Discovery>) {
  return json::record<Discovery>("Discovery", json::strict, json::member("version", &Discovery::version),
                                 json::member("discovery", &Discovery::discovery));
}

constexpr auto describe(json::tag<Referrals>) {
  return json::record<Referrals>("Referrals", json::strict, json::member("version", &Referrals::version),
                                 json::member("referrals", &Referrals::referrals));
}

constexpr auto describe(json::tag<ReferralsRejected>) {
  return json::record<ReferralsRejected>("ReferralsRejected", json::strict,
                                         json::member("version", &ReferralsRejected::version),
                                         json::member("problem", &ReferralsRejected::problem));
}

constexpr auto describe(json::tag<Passport>) {
  return json::record<Passport>("Passport", json::strict, json::member("version", &Passport::version),
                                json::member("passport", &Passport::passport));
}

constexpr auto describe(json::tag<PassportRejected>) {
  return json::record<PassportRejected>("PassportRejected", json::strict,
                                        json::member("version", &PassportRejected::version),
                                        json::member("problem", &PassportRejected::problem));
}

constexpr auto describe(json::tag<Purchases>) {
  return json::record<Purchases>("Purchases", json::strict, json::member("version", &Purchases::version),
                                 json::member("purchases", &Purchases::purchases));
}

constexpr auto describe(json::tag<PurchasesRejected>) {
  return json::record<PurchasesRejected>("PurchasesRejected", json::strict,
                                         json::member("version", &PurchasesRejected::version),
                                         json::member("problem", &PurchasesRejected::problem));
}

constexpr auto describe(json::tag<Assistant>) {
  return json::record<Assistant>("Assistant", json::strict, json::member("version", &Assistant::version),
                                 json::member("reply", &Assistant::reply));
}

constexpr auto describe(json::tag<AssistantEvent>) {
  return json::record<AssistantEvent>("AssistantEvent", json::strict,
                                      json::member("version", &AssistantEvent::version),
                                      json::member("event", &AssistantEvent::event));
}

constexpr auto describe(json::tag<AssistantRejected>) {
  return json::record<AssistantRejected>("AssistantRejected", json::strict,
                                         json::member("version", &AssistantRejected::version),
                                         json::member("problem", &AssistantRejected::problem));
}

constexpr auto describe(json::tag<Ready>) {
  return json::record<Ready>("Ready", json::strict, json::member("version", &Ready::version),
                             json::member("instance", &Ready::instance), json::member("pid", &Ready::pid),
                             json::member("host_interface_version", &Ready::host_interface_version));
}

constexpr auto describe(json::tag<Stopping>) {
  return json::record<Stopping>("Stopping", json::strict, json::member("version", &Stopping::version),
                                json::member("instance", &Stopping::instance));
}

constexpr auto describe(json::tag<Rejected>) {
  return json::record<Rejected>("Rejected", json::strict, json::member("version", &Rejected::version),
                                json::member("code", &Rejected::code));
}

constexpr auto describe(json::tag<Social>) {
  return json::record<Social>("Social", json::strict, json::member("version", &Social::version),
                              json::member("social", &Social::social));
}

constexpr auto describe(json::tag<SocialReply>) {
  return json::record<SocialReply>("SocialReply", json::strict,
                                   json::member("version", &SocialReply::version),
                                   json::member("reply", &SocialReply::reply));
}

constexpr auto describe(json::tag<SocialRejected>) {
  return json::record<SocialRejected>("SocialRejected", json::strict,
                                      json::member("version", &SocialRejected::version),
                                      json::member("problem", &SocialRejected::problem));
}

constexpr auto describe(json::tag<GameCheckout>) {
  return json::record<GameCheckout>("GameCheckout", json::strict,
                                    json::member("version", &GameCheckout::version),
                                    json::member("checkout", &GameCheckout::checkout));
}

constexpr auto describe(json::tag<GameCheckoutRejected>) {
  return json::record<GameCheckoutRejected>("GameCheckoutRejected", json::strict,
                                            json::member("version", &GameCheckoutRejected::version),
                                            json::member("problem", &GameCheckoutRejected::problem));
}

}  // namespace response

// The array form [state, version, members...] is read too.
constexpr auto describe(json::tag<Response>) {
  return json::internally_tagged<Response>(
      "Response", "state", json::array_form, json::kind<response::Mod>("mod"),
      json::kind<response::ModRejected>("mod_rejected"),
      json::kind<response::PrivateVersion>("private_version"),
      json::kind<response::PrivateVersionRejected>("private_version_rejected"),
      json::kind<response::GamePurchase>("game_purchase"),
      json::kind<response::GamePurchaseRejected>("game_purchase_rejected"),
      json::kind<response::ItemPurchase>("item_purchase"),
      json::kind<response::ItemPurchaseRejected>("item_purchase_rejected"),
      json::kind<response::BundlePrice>("bundle_price"), json::kind<response::OwnedItems>("owned_items"),
      json::kind<response::Sparks>("sparks"), json::kind<response::SparksRejected>("sparks_rejected"),
      json::kind<response::Onboarding>("onboarding"),
      json::kind<response::OnboardingRejected>("onboarding_rejected"),
      json::kind<response::Library>("library"), json::kind<response::InstallRejected>("install_rejected"),
      json::kind<response::Account>("account"), json::kind<response::AuthUrl>("auth_url"),
      json::kind<response::AuthPasswordReady>("auth_password_ready"),
      json::kind<response::AuthRejected>("auth_rejected"), json::kind<response::AuthSignUp>("auth_sign_up"),
      json::kind<response::AuthResetSent>("auth_reset_sent"), json::kind<response::Catalog>("catalog"),
      json::kind<response::Artwork>("artwork"), json::kind<response::GameDetail>("game_detail"),
      json::kind<response::Ideas>("ideas"), json::kind<response::GameComments>("game_comments"),
      json::kind<response::GameUpdates>("game_updates"), json::kind<response::StoreItems>("store_items"),
      json::kind<response::Remix>("remix"), json::kind<response::WebGame>("web_game"),
      json::kind<response::GamePage>("game_page"),
      json::kind<response::GamePageRejected>("game_page_rejected"), json::kind<response::Idea>("idea"),
      json::kind<response::IdeaRejected>("idea_rejected"), json::kind<response::IdeaBoard>("idea_board"),
      json::kind<response::SavedGames>("saved_games"), json::kind<response::Settings>("settings"),
      json::kind<response::SettingsRejected>("settings_rejected"),
      json::kind<response::FrontPage>("front_page"), json::kind<response::StoreEvents>("store_events"),
      json::kind<response::Discovery>("discovery"), json::kind<response::Referrals>("referrals"),
      json::kind<response::ReferralsRejected>("referrals_rejected"),
      json::kind<response::Passport>("passport"), json::kind<response::PassportRejected>("passport_rejected"),
      json::kind<response::Purchases>("purchases"),
      json::kind<response::PurchasesRejected>("purchases_rejected"),
      json::kind<response::Assistant>("assistant"), json::kind<response::AssistantEvent>("assistant_event"),
      json::kind<response::AssistantRejected>("assistant_rejected"), json::kind<response::Ready>("ready"),
      json::kind<response::Stopping>("stopping"), json::kind<response::Rejected>("rejected"),
      json::kind<response::Social>("social"), json::kind<response::SocialReply>("social_reply"),
      json::kind<response::SocialRejected>("social_rejected"),
      json::kind<response::GameCheckout>("game_checkout"),
      json::kind<response::GameCheckoutRejected>("game_checkout_rejected"));
}

}  // namespace orlume::protocol
