#pragma once
// The one request helper of the command bodies and the native flows that ask the daemon. It sends
// one command with client::request (a connection of its own, the kind's deadline unless the caller
// passes shortened Deadlines, never a retry, never a daemon start) and turns whatever comes back
// into the caller's answer, the way the command's family answers the page. A body then holds only
// what is particular to it; most answer one member of the success reply:
//
//   constexpr daemon::Family<kinds::response::GameCheckout, kinds::response::GameCheckoutRejected>
//       GAME_CHECKOUT{};
//
//   async::awaitable<Result<Snapshot, daemon::PageError>> desktop_game_checkout(std::string player_id,
//                                                                               Action action) {
//     return daemon::request_member(
//         GAME_CHECKOUT, kinds::command::GameCheckout{.player_id = std::move(player_id), .action =
//         std::move(action)}, &kinds::response::GameCheckout::checkout);
//   }
//
// A body that does more with the reply awaits daemon::request itself; a native flow that only needs
// the success reply (the in-game purchase's sparks read) takes it the same way and drops the error.
//
// How a failure reaches the page: always as one JSON string (PageError), never an object.
//   - The family's rejection kind gives its problem code as the daemon sent it ("sign_in_required");
//     the mod family's rejection gives its message instead, unchanged (an empty one stays empty).
//   - Everything else (no daemon, a transport failure, a time-out, a malformed reply, any other reply
//     kind, a rejection whose problem is not a snake_case code) gives the family's `otherwise`:
//     "unavailable" unless the family says otherwise, or a fixed code or English sentence of its own.
//   - No control directory gives `without_directory` when the family names one; otherwise a family
//     that answers English sentences gives NO_DIRECTORY, and one that answers codes its `otherwise`.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/core/result.hpp"
#include "orlume/native/daemon/deadlines.hpp"
#include "orlume/protocol/command.hpp"
#include "orlume/protocol/kind.hpp"
#include "orlume/protocol/response.hpp"

namespace orlume::native::daemon {

// What the page receives when a daemon-backed command fails: one JSON string holding a problem code
// in snake_case or a fixed English sentence. The command table answers it as that string.
class PageError {
 public:
  explicit PageError(std::string text) : text_(std::move(text)) {}
  explicit PageError(std::string_view text) : text_(text) {}

  [[nodiscard]] const std::string& text() const noexcept { return text_; }
  operator std::string_view() const noexcept { return text_; }
  bool operator==(const PageError&) const = default;

 private:
  std::string text_;
};

inline constexpr std::string_view UNAVAILABLE = "unavailable";

// What every command that needs the control directory answers when there is none (no data folder
// and no home folder): the one text of it, which a family names as its `without_directory`.
inline constexpr std::string_view NO_DIRECTORY = "Application directory unavailable";

// A family without a rejection kind of its own.
struct NoRejection {};

// How a family of commands answers the page. `Success` is the reply kind that carries the answer;
// `Rejection`, when the family has one, the kind whose problem code the page receives.
template <typename Success, typename Rejection = NoRejection>
struct Family {
  std::string_view otherwise = UNAVAILABLE;
  // Empty: NO_DIRECTORY for a family whose `otherwise` is a sentence, `otherwise` for a code.
  std::string_view without_directory{};
};

namespace detail {

enum class NoReply { no_directory, failed };

// What a family answers without a control directory.
template <typename Success, typename Rejection>
std::string_view without_directory(const Family<Success, Rejection>& family) {
  if (!family.without_directory.empty()) return family.without_directory;
  return protocol::is_snake_case(family.otherwise) ? family.otherwise : NO_DIRECTORY;
}

// The daemon's first reply to the command within its deadline, in the production control directory.
async::awaitable<Result<protocol::Response, NoReply>> send(protocol::Command command,
                                                           Deadlines deadlines = {});

// The problem as the page receives it: a snake_case text, or nothing.
std::optional<std::string> problem_code(const json::Value& problem);

template <typename Rejection>
std::optional<std::string> rejection_text(const Rejection& rejection) {
  if constexpr (requires { rejection.message; }) {
    return rejection.message;  // unchanged, even when empty
  } else {
    return problem_code(json::to_value(rejection.problem));
  }
}

}  // namespace detail

// The body's answer from the daemon's reply, or from why there is none.
template <typename Success, typename Rejection>
Result<Success, PageError> answer(const Family<Success, Rejection>& family,
                                  Result<protocol::Response, detail::NoReply> reply) {
  if (!reply) {
    const bool no_directory = reply.error() == detail::NoReply::no_directory;
    return fail(PageError(no_directory ? detail::without_directory(family) : family.otherwise));
  }
  if (auto* success = std::get_if<Success>(&*reply)) return std::move(*success);
  if constexpr (!std::is_same_v<Rejection, NoRejection>) {
    if (const auto* rejected = std::get_if<Rejection>(&*reply)) {
      if (auto text = detail::rejection_text(*rejected)) return fail(PageError(std::move(*text)));
    }
  }
  return fail(PageError(family.otherwise));
}

// Sends the command, waiting for the reply as long as `deadlines` allow its kind, and answers as the
// family does.
template <typename Success, typename Rejection>
async::awaitable<Result<Success, PageError>> request(Family<Success, Rejection> family,
                                                     protocol::Command command, Deadlines deadlines = {}) {
  auto sending = detail::send(std::move(command), deadlines);
  auto reply = co_await std::move(sending);
  co_return answer(family, std::move(reply));
}

// The same, answering the success reply's `member`.
template <typename Success, typename Rejection, typename Member>
async::awaitable<Result<Member, PageError>> request_member(Family<Success, Rejection> family,
                                                           protocol::Command command, Member Success::*member,
                                                           Deadlines deadlines = {}) {
  auto asking = request(family, std::move(command), deadlines);
  auto reply = co_await std::move(asking);
  if (!reply) co_return fail(std::move(reply).error());
  co_return std::move((*reply).*member);
}

}  // namespace orlume::native::daemon
