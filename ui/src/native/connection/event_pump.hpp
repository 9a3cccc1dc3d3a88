#pragma once
// The long-lived task that forwards every state the daemon pushes on the four watch streams to the
// page and to the native observers, and ends the connection when anything else happens.

#include <memory>
#include <optional>
#include <string>

#include "orlume/auth/account.hpp"
#include "orlume/client/stream.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/native/connection/neighbours.hpp"
#include "orlume/native/connection/pump_handle.hpp"
#include "orlume/platform/app.hpp"
#include "orlume/platform/channel.hpp"

namespace orlume::native::connection {

struct PumpStart {
  client::Stream main;
  client::Stream account;
  client::Stream library;
  client::Stream social;
  client::Stream game_checkout;
  platform::App app;
  platform::Channel channel;
  std::shared_ptr<PumpControl> control;
  orlume::auth::Status last_account_status = orlume::auth::Status::signed_out;
  // Hears the social states after the first; none when nothing registered one.
  std::unique_ptr<SocialWatch> social_watch;
};

async::awaitable<void> run_event_pump(PumpStart start);

}  // namespace orlume::native::connection
