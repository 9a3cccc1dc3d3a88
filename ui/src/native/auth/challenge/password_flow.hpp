#pragma once
// The flow the three password commands share; they differ in the second request, the reply they
// accept and what they tell analytics.

#include <functional>
#include <optional>
#include <string>

#include "orlume/auth/sign_in.hpp"
#include "orlume/core/async/deadline.hpp"
#include "orlume/native/auth/challenge.hpp"
#include "orlume/protocol/command.hpp"
#include "orlume/protocol/response.hpp"

namespace orlume::native::auth::challenge {

// What the player asked for, up to the second request.
struct Operation {
  enum class Kind { sign_in, sign_up, reset };
  Kind kind = Kind::sign_in;
  std::string email;
  orlume::auth::Password password{};  // empty for a reset
  [[nodiscard]] protocol::Command second(CaptchaToken token, PasswordAttemptId attempt) &&;
};

// One run: its nonce, when its time is up, the receiving end of its check, and the daemon's attempt
// once named.
struct Flow {
  platform::App app;
  Challenge& challenge;
  std::string nonce;
  async::Clock::time_point until;
  Receiver receiver{};
  std::optional<PasswordAttemptId> attempt{};
};

// The daemon's reply to the second request, or the problem that ended the call. `slot_taken` runs
// once the check is this call's (never for "busy").
async::awaitable<Result<protocol::Response, Problem>> password_flow(platform::App app, Operation operation,
                                                                    std::function<void()> slot_taken);

}  // namespace orlume::native::auth::challenge
