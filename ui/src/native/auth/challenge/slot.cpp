// The security-check slot and the one-shot channel from the window side to the waiting command.
// Every slot operation takes the mutex for its own span only; sending never waits.

#include "orlume/native/auth/challenge.hpp"

namespace orlume::native::auth::challenge {

// A sender dropped unused still closes the queue, so the waiting receive() ends as cancelled
// instead of hanging. After send() the pointer is empty and nothing happens here.
Sender::~Sender() {
  if (queue_) queue_->close();
}

void Sender::send(Outcome outcome) && {
  auto queue = std::move(queue_);
  if (!queue) return;
  (void)queue->try_push(outcome);  // a refused outcome stays here and its token is wiped with it
  queue->close();
}

Receiver::Receiver() : queue_(std::make_shared<async::BoundedQueue<Outcome>>(1)) {}

async::awaitable<Outcome> Receiver::receive() {
  auto received = co_await queue_->pop();
  if (!received) co_return fail(Problem::cancelled);
  co_return std::move(*received);
}

namespace {

bool holds(const std::optional<Attempt>& pending, std::string_view nonce) {
  return pending && pending->nonce == nonce;
}

}  // namespace

Start Requests::start(std::string nonce, Sender sender) {
  std::lock_guard lock(mutex_);
  if (pending_) return Start::busy;
  password_ = true;
  // Without this, a cancel arriving before reserve() would name the previous call's attempt.
  last_attempt_.reset();
  pending_ = Attempt{.sender = std::move(sender), .nonce = std::move(nonce)};
  return Start::started;
}

bool Requests::reserve(std::string_view nonce, const PasswordAttemptId& attempt) {
  std::lock_guard lock(mutex_);
  if (!holds(pending_, nonce) || pending_->attempt) return false;
  pending_->attempt = attempt;
  // This copy outlives the pending request, so a cancel after take() can still name the attempt.
  last_attempt_ = attempt;
  return true;
}

std::optional<PasswordAttemptId> Requests::claim(std::string_view nonce) {
  std::lock_guard lock(mutex_);
  // A claim succeeds once, and only after reserve(). From then on take_unclaimed() refuses, so the
  // flow can close its own window without that counting as a cancel.
  if (!holds(pending_, nonce) || !pending_->attempt || pending_->claimed) return std::nullopt;
  pending_->claimed = true;
  return pending_->attempt;
}

void Requests::answer(std::string_view nonce, Outcome outcome) {
  std::optional<Sender> sender;
  {
    std::lock_guard lock(mutex_);
    // Only the sender leaves, so a second answer finds none, while the slot stays held and
    // current() remains true for the rest of the flow.
    if (holds(pending_, nonce)) std::swap(sender, pending_->sender);
  }
  if (sender) std::move(*sender).send(std::move(outcome));
}

bool Requests::current(std::string_view nonce) {
  std::lock_guard lock(mutex_);
  return holds(pending_, nonce);
}

std::optional<Attempt> Requests::take_unclaimed(std::string_view nonce) {
  std::lock_guard lock(mutex_);
  if (!holds(pending_, nonce) || pending_->claimed) return std::nullopt;
  return std::exchange(pending_, std::nullopt);
}

std::optional<Attempt> Requests::take(std::string_view nonce) {
  std::lock_guard lock(mutex_);
  if (!holds(pending_, nonce)) return std::nullopt;
  return std::exchange(pending_, std::nullopt);
}

void Requests::provider_started() {
  std::lock_guard lock(mutex_);
  // A password request in progress keeps its state; otherwise a later cancel reports no password
  // and no attempt.
  if (pending_) return;
  password_ = false;
  last_attempt_.reset();
}

CancelOutcome Requests::cancel(std::optional<std::string>& taken_nonce) {
  std::optional<Attempt> taken;
  CancelOutcome outcome;
  {
    std::lock_guard lock(mutex_);
    // Emptying the slot turns current() false, which is how a cancel during the second request
    // overrides the daemon's reply.
    taken = std::exchange(pending_, std::nullopt);
    outcome = CancelOutcome{.password = password_, .attempt = password_ ? last_attempt_ : std::nullopt};
  }
  // The sender is already gone if the check was answered. Sending waits until the mutex is
  // released, as in answer().
  if (taken && taken->sender) std::move(*taken->sender).send(fail(Problem::cancelled));
  if (taken) taken_nonce = taken->nonce;
  return outcome;
}

}  // namespace orlume::native::auth::challenge
