#pragma once
// The command of a control request: one of 54 kinds, declared by their domains (orlume/<domain>/
// protocol.hpp) and gathered here. Kinds without members are written as their bare wire name, the
// others as {"wire_name": {members...}}. Passwords, captcha tokens and invitation tokens are Secrets.
// Adding a kind: orlume/protocol/kind.hpp.

#include <chrono>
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
#include "orlume/social/protocol.hpp"

namespace orlume::protocol {

namespace command {

// The protocol's own kinds: the daemon's state, the main watch and the stop request.
struct Status {
  static constexpr CommandKind wire{.name = "status", .body_cap = 4'096, .deadline = std::chrono::seconds{2}};
};

struct Watch {
  static constexpr CommandKind wire{.name = "watch", .body_cap = 4'096, .deadline = std::chrono::seconds{2}};
};

struct Shutdown {
  static constexpr CommandKind wire{
      .name = "shutdown", .body_cap = 4'096, .deadline = std::chrono::seconds{2}};
};

// Every domain's kinds are also reachable as protocol::command::<Kind>.
using namespace assistant::command;
using namespace auth::command;
using namespace catalog::command;
using namespace commerce::command;
using namespace ideas::command;
using namespace library::command;
using namespace mods::command;
using namespace social::command;

}  // namespace command

// The kinds in the order of their positions, which tests and tools rely on: a new kind goes last.
// Each kind is also reachable as Command::<Kind>.
// clang-format off
struct Command : std::variant<
    mods::command::Mod,
    command::Status,
    command::Watch,
    command::Shutdown,
    auth::command::AccountWatch,
    library::command::LibraryWatch,
    library::command::LibraryManage,
    library::command::Install,
    library::command::Download,
    library::command::PrivateVersionRedeem,
    library::command::PrivateInstall,
    library::command::PrivateDownload,
    auth::command::AuthBegin,
    auth::command::AuthPasswordBegin,
    auth::command::AuthPassword,
    auth::command::AuthSignUp,
    auth::command::AuthResetPassword,
    auth::command::AuthPasswordCancel,
    auth::command::AuthCancel,
    auth::command::AuthLogout,
    auth::command::AuthLogoutEverywhere,
    auth::command::Onboarding,
    commerce::command::Sparks,
    commerce::command::GamePurchase,
    commerce::command::ItemPurchase,
    commerce::command::BundlePrice,
    commerce::command::OwnedItems,
    catalog::command::Catalog,
    catalog::command::Artwork,
    catalog::command::GameDetail,
    ideas::command::Ideas,
    catalog::command::GameComments,
    catalog::command::GameUpdates,
    commerce::command::StoreItems,
    mods::command::Remix,
    library::command::WebGame,
    catalog::command::GamePage,
    ideas::command::Idea,
    ideas::command::IdeaBoard,
    catalog::command::SavedGames,
    auth::command::Settings,
    catalog::command::FrontPage,
    catalog::command::StoreEvents,
    catalog::command::Discovery,
    auth::command::Referrals,
    auth::command::Passport,
    commerce::command::Purchases,
    auth::command::PassportArtwork,
    assistant::command::Assistant,
    assistant::command::AssistantTurn,
    social::command::SocialWatch,
    social::command::Social,
    commerce::command::GameCheckoutWatch,
    commerce::command::GameCheckout> {
  // clang-format on
  using variant::variant;
  // Compiled once, in src/command.cpp: moving and destroying a union of 54 kinds costs every file
  // that instantiates them seconds of compile time. (A command holds Secrets, so it is not copied.)
  Command();
  Command(Command&& other) noexcept;
  Command& operator=(Command&& other) noexcept;
  ~Command();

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

static_assert(declares_command_kinds<Command>(),
              "every command kind declares its wire name, body cap and deadline (orlume/protocol/kind.hpp)");
static_assert(wire_names_are_sound(command_kinds_of<Command>()),
              "command wire names are snake_case and distinct");
static_assert(command_limits_are_set(command_kinds_of<Command>()),
              "every command kind has a body cap and a deadline");

constexpr auto describe(json::tag<Command>) {
  return externally_tagged_kinds<Command>("Command", json::lenient);
}

}  // namespace orlume::protocol

namespace orlume::json {

// Read and written through one row of functions per kind (src/command.cpp), each kind's own reader
// compiled in its domain, rather than one template instantiation of all 54 in every user.
template <>
struct Codec<protocol::Command> {
  static Result<protocol::Command, ReadError> read(const Value& value);
  static Value to_value(const protocol::Command& command);
};

}  // namespace orlume::json
