#pragma once
// The security check between the two requests of a password operation: the website's page in a
// small window of its own, whose final navigation to a fixed completion address carries a captcha
// token or an error. One request is pending at a time, in a slot shared by the main thread (the
// window's navigation rule and events) and the tasks of the password, cancel and sign-out commands.
// The slot's mutex is held only for its own short operations, never while waiting.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "orlume/auth/problem.hpp"
#include "orlume/auth/sign_in.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/core/async/bounded_queue.hpp"
#include "orlume/core/result.hpp"
#include "orlume/platform/app.hpp"
#include "orlume/platform/events.hpp"

namespace orlume::native::auth::challenge {

using orlume::auth::CaptchaToken;
using orlume::auth::PasswordAttemptId;
using orlume::auth::Problem;

// What the check yields for the waiting command.
using Outcome = Result<CaptchaToken, Problem>;

inline constexpr std::string_view kLabelPrefix = "native-auth-challenge-";
inline constexpr std::string_view kPagePath = "/auth/native-challenge";
inline constexpr std::string_view kCompletionPath = "/auth/native-challenge/complete";
inline constexpr std::size_t kMaxFragmentBytes = 8'192;

// Where the check is served: the website's origin, and the captcha provider's host whose frames the
// page may show.
struct Site {
  std::string website_origin;
  std::string captcha_host;
};
// The product's site; a demo build points it at the stand-in website.
[[nodiscard]] const Site& built_in_site();

// --- the navigation rule's parts (rules.cpp) ---
// The start address: the website origin, the page path and the nonce as its one query member.
[[nodiscard]] std::string start_address(const Site& site, std::string_view nonce);
[[nodiscard]] bool is_completion(std::string_view start, std::string_view target);
[[nodiscard]] bool allowed_navigation(const Site& site, std::string_view start, std::string_view target);
// The result a completion address carries for this nonce, or nothing when it carries none.
[[nodiscard]] std::optional<Outcome> completion(std::string_view nonce, std::string_view target);

// --- the one-shot channel from the window side to the waiting command (slot.cpp) ---
class Receiver;
// Sends at most once; dropped unsent, the receiver finds the channel closed.
class Sender {
 public:
  Sender(Sender&&) = default;
  Sender& operator=(Sender&&) = default;
  ~Sender();
  // Hands the outcome over; a token that cannot be delivered is wiped with it.
  void send(Outcome outcome) &&;

 private:
  friend class Receiver;
  explicit Sender(std::shared_ptr<async::BoundedQueue<Outcome>> queue) : queue_(std::move(queue)) {}
  std::shared_ptr<async::BoundedQueue<Outcome>> queue_;
};

class Receiver {
 public:
  Receiver();
  [[nodiscard]] Sender sender() const { return Sender(queue_); }
  // The outcome; "cancelled" when the sender went away without one.
  async::awaitable<Outcome> receive();

 private:
  std::shared_ptr<async::BoundedQueue<Outcome>> queue_;
};

// One pending security-check request.
struct Attempt {
  std::optional<Sender> sender;
  std::string nonce;
  std::optional<PasswordAttemptId> attempt{};
  bool claimed = false;
};

enum class Start { started, busy };

// What a cancel ended, so that the caller asks the daemon to cancel the right thing.
struct CancelOutcome {
  bool password = false;
  std::optional<PasswordAttemptId> attempt{};
};

// The slot. "The request of a nonce" is the pending request whose nonce equals it byte for byte.
class Requests {
 public:
  // Busy when any request is pending; otherwise the new request is pending, the attempt a password
  // attempt and the remembered attempt id cleared.
  Start start(std::string nonce, Sender sender);
  // Stores the daemon's attempt id; false when the request is gone or already has one.
  bool reserve(std::string_view nonce, const PasswordAttemptId& attempt);
  // Marks the request claimed and gives its attempt id, once.
  std::optional<PasswordAttemptId> claim(std::string_view nonce);
  // Delivers the first outcome for the request; later ones, and those for no request, are dropped.
  void answer(std::string_view nonce, Outcome outcome);
  [[nodiscard]] bool current(std::string_view nonce);
  std::optional<Attempt> take(std::string_view nonce);
  // The same, except that a claimed request stays: its command closes the window itself.
  std::optional<Attempt> take_unclaimed(std::string_view nonce);
  // A provider sign-in begins: unless a request is pending, cancels no longer end a password attempt.
  void provider_started();
  // Takes whichever request is pending (its sender told "cancelled") and says what was pending.
  CancelOutcome cancel(std::optional<std::string>& taken_nonce);

 private:
  std::mutex mutex_;
  std::optional<Attempt> pending_;
  bool password_ = false;
  std::optional<PasswordAttemptId> last_attempt_;
};

// The managed state: the slot and the site it checks against.
class Challenge {
 public:
  explicit Challenge(Site site = built_in_site()) : site_(std::move(site)) {}

  [[nodiscard]] Requests& requests() { return requests_; }
  [[nodiscard]] const Site& site() const { return site_; }
  void provider_started() { requests_.provider_started(); }
  // Opens the window of the nonce, a child of "main"; "unavailable" when it cannot be made.
  Result<void, Problem> open(const platform::App& app, const std::string& nonce);
  // Ends any pending check (its command answers "cancelled") and reports the latest attempt; a known
  // password attempt is also cancelled at the daemon in the background.
  CancelOutcome cancel(const platform::App& app);

 private:
  Requests requests_;
  Site site_;
};

// The shell's window-event hook hands every event here first; true: a security-check window's.
bool window_event(const platform::App& app, std::string_view window, const platform::WindowEvent& event);
// Closes the window of the nonce when it exists.
void close(const platform::App& app, std::string_view nonce);
// Asks the daemon, in the background and without waiting, to cancel one password attempt.
void cancel_helper(const platform::App& app, const PasswordAttemptId& attempt);

}  // namespace orlume::native::auth::challenge
