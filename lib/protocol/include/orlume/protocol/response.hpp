#pragma once
// A reply of the daemon: one of 59 kinds, declared by their domains (orlume/<domain>/protocol.hpp)
// and gathered here, named by "state" anywhere in the object. Every kind carries the daemon's
// protocol version and a closed set of members; an unknown or repeated member fails the reply.
// Adding a kind: orlume/protocol/kind.hpp.

#include <cstdint>
#include <string>
#include <variant>

#include "orlume/assistant/protocol.hpp"
#include "orlume/auth/protocol.hpp"
#include "orlume/catalog/protocol.hpp"
#include "orlume/commerce/protocol.hpp"
#include "orlume/core/json/codec.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/ideas/protocol.hpp"
#include "orlume/library/protocol.hpp"
#include "orlume/mods/protocol.hpp"
#include "orlume/protocol/kind.hpp"
#include "orlume/protocol/problem.hpp"
#include "orlume/social/protocol.hpp"

namespace orlume::protocol {

namespace response {

// The protocol's own kinds: the main watch's answer, the daemon stopping, and a refused request.
struct Ready {
  static constexpr ReplyKind wire{.name = "ready"};
  std::uint32_t version = 0;
  std::string instance;
  std::uint32_t pid = 0;
  std::uint32_t host_interface_version = 0;
};

constexpr auto describe(json::tag<Ready>) {
  return json::record<Ready>("Ready", json::strict, json::member("version", &Ready::version),
                             json::member("instance", &Ready::instance), json::member("pid", &Ready::pid),
                             json::member("host_interface_version", &Ready::host_interface_version));
}

struct Stopping {
  static constexpr ReplyKind wire{.name = "stopping"};
  std::uint32_t version = 0;
  std::string instance;
};

constexpr auto describe(json::tag<Stopping>) {
  return json::record<Stopping>("Stopping", json::strict, json::member("version", &Stopping::version),
                                json::member("instance", &Stopping::instance));
}

// A kind with a typed payload: `code` is read and written by Problem's own description, so an
// unknown code fails the reply (orlume/protocol/kind.hpp shows the shape for the domains).
struct Rejected {
  static constexpr ReplyKind wire{.name = "rejected"};
  std::uint32_t version = 0;
  Problem code{};
};

constexpr auto describe(json::tag<Rejected>) {
  return json::record<Rejected>("Rejected", json::strict, json::member("version", &Rejected::version),
                                json::member("code", &Rejected::code));
}

// Every domain's kinds are also reachable as protocol::response::<Kind>.
using namespace assistant::response;
using namespace auth::response;
using namespace catalog::response;
using namespace commerce::response;
using namespace ideas::response;
using namespace library::response;
using namespace mods::response;
using namespace social::response;

}  // namespace response

// The kinds in the order of their positions, which tests and tools rely on: a new kind goes last.
// Each kind is also reachable as Response::<Kind>.
// clang-format off
struct Response : std::variant<
    mods::response::Mod,
    mods::response::ModRejected,
    library::response::PrivateVersion,
    library::response::PrivateVersionRejected,
    commerce::response::GamePurchase,
    commerce::response::GamePurchaseRejected,
    commerce::response::ItemPurchase,
    commerce::response::ItemPurchaseRejected,
    commerce::response::BundlePrice,
    commerce::response::OwnedItems,
    commerce::response::Sparks,
    commerce::response::SparksRejected,
    auth::response::Onboarding,
    auth::response::OnboardingRejected,
    library::response::Library,
    library::response::InstallRejected,
    auth::response::Account,
    auth::response::AuthUrl,
    auth::response::AuthPasswordReady,
    auth::response::AuthRejected,
    auth::response::AuthSignUp,
    auth::response::AuthResetSent,
    catalog::response::Catalog,
    catalog::response::Artwork,
    catalog::response::GameDetail,
    ideas::response::Ideas,
    catalog::response::GameComments,
    catalog::response::GameUpdates,
    commerce::response::StoreItems,
    mods::response::Remix,
    library::response::WebGame,
    catalog::response::GamePage,
    catalog::response::GamePageRejected,
    ideas::response::Idea,
    ideas::response::IdeaRejected,
    ideas::response::IdeaBoard,
    catalog::response::SavedGames,
    auth::response::Settings,
    auth::response::SettingsRejected,
    catalog::response::FrontPage,
    catalog::response::StoreEvents,
    catalog::response::Discovery,
    auth::response::Referrals,
    auth::response::ReferralsRejected,
    auth::response::Passport,
    auth::response::PassportRejected,
    commerce::response::Purchases,
    commerce::response::PurchasesRejected,
    assistant::response::Assistant,
    assistant::response::AssistantEvent,
    assistant::response::AssistantRejected,
    response::Ready,
    response::Stopping,
    response::Rejected,
    social::response::Social,
    social::response::SocialReply,
    social::response::SocialRejected,
    commerce::response::GameCheckout,
    commerce::response::GameCheckoutRejected> {
  // clang-format on
  using variant::variant;
  // Compiled once, in src/response.cpp: copying, moving and destroying a union of 59 kinds costs
  // every file that instantiates them seconds of compile time.
  Response();
  Response(const Response& other);
  Response(Response&& other) noexcept;
  Response& operator=(const Response& other);
  Response& operator=(Response&& other) noexcept;
  ~Response();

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

static_assert(declares_reply_kinds<Response>(),
              "every reply kind declares its wire name and is described (orlume/protocol/kind.hpp)");
static_assert(wire_names_are_sound(reply_kinds_of<Response>()),
              "reply wire names are snake_case and distinct");

// The version every kind carries.
[[nodiscard]] std::uint32_t version_of(const Response& response);

// The array form [state, version, members...] is read too.
constexpr auto describe(json::tag<Response>) {
  return internally_tagged_kinds<Response>("Response", "state", json::array_form);
}

}  // namespace orlume::protocol

namespace orlume::json {

// Read and written through one row of functions per kind (src/response.cpp), each kind's own reader
// compiled in its domain, rather than one template instantiation of all 59 in every user.
template <>
struct Codec<protocol::Response> {
  static Result<protocol::Response, ReadError> read(const Value& value);
  static Value to_value(const protocol::Response& response);
};

}  // namespace orlume::json
