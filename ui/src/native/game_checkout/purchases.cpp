// The presentation's bookkeeping: every decision under the lock; what was taken out is dropped, and
// deliveries and navigations happen, only after unlocking.

#include "orlume/native/game_checkout/purchases.hpp"

#include "orlume/core/json/record.hpp"

namespace orlume::native::purchase {

namespace {

json::Value member_object(std::initializer_list<json::Member> members) {
  return json::Value::object(members);
}

}  // namespace

// The sender is copied, not borrowed, so the Delivery can still be sent once the lock is released
// and the presentation taken out. Without a surface or sender the Delivery is still built, with
// none in it.
Delivery Presentation::message(json::Value payload) const {
  std::optional<Sender> sender;
  if (surface && surface->sender()) sender = *surface->sender();
  return Delivery{std::move(sender), std::move(payload), epoch};
}

// Surface, readiness and spending must all be there. Readiness and spending may come in either
// order, and both prepare_receive and set_spending call this, so whichever comes last produces the
// snapshot.
std::optional<Delivery> Presentation::snapshot() const {
  if (!surface || !surface_ready || !spending) return std::nullopt;
  return message(member_object({{"kind", json::Value::string("snapshot")},
                                {"epoch", json::Value::integer(epoch)},
                                {"checkout", json::to_value(applied_state)},
                                {"spending", json::Value::string(*spending)}}));
}

// Takes no lock itself: callers must hold mutex_. The exchange leaves the state without a
// presentation.
std::optional<Presentation> Purchases::take_presentation() {
  return std::exchange(state_.presentation, std::nullopt);
}

// Only a signed-in account with a player counts as a player; any other status is treated as
// nobody.
void Purchases::account(const orlume::auth::Account& account) {
  std::optional<std::string> player;
  if (account.status == orlume::auth::Status::signed_in && account.player) player = account.player->user_id;
  std::optional<Presentation> removed;
  {
    std::lock_guard lock(mutex_);
    // A repeated report of the same player must change nothing, or it would close the presentation
    // that player is looking at.
    if (player == state_.player_id) return;
    // Requests carry the generation they were made under, so raising it makes finish_receive
    // discard answers still on their way for the previous player.
    state_.generation += 1;
    state_.closed_prompt_id.reset();
    state_.epoch_counter += 1;
    state_.player_id = std::move(player);
    removed = take_presentation();
  }
}

// Unlike account, this resets even when no player was set. The two counters go up instead of back
// to zero, so numbers handed out earlier don't match again, while the revision does restart at 0.
void Purchases::disconnect() {
  std::optional<Presentation> removed;
  std::lock_guard lock(mutex_);
  state_.epoch_counter += 1;
  state_.generation += 1;
  state_.revision = 0;
  state_.closed_prompt_id.reset();
  state_.player_id.reset();
  removed = take_presentation();
  // `removed` outlives the lock: declared before it.
}

// Acts at most once per presentation: a second call with the same epoch finds it gone, returns
// none and doesn't call `removed`.
std::optional<Navigation> Purchases::close_with(std::uint64_t epoch,
                                                const std::function<void(Presentation)>& removed) {
  std::optional<Presentation> taken;
  Navigation navigation;
  {
    std::lock_guard lock(mutex_);
    if (!state_.presentation || state_.presentation->epoch != epoch) return std::nullopt;
    // The navigation carries the raised counter, so with the counter at 7 it holds 8. The
    // generation stays as it is because the player hasn't changed.
    state_.epoch_counter += 1;
    taken = take_presentation();
    state_.closed_prompt_id = taken->prompt_id;
    navigation = Navigation{state_.epoch_counter, state_.generation, Navigation::Target::main_window};
  }
  // Called after unlocking, so the callback may use Purchases again without a deadlock on mutex_.
  removed(std::move(*taken));
  return navigation;
}

// Sorts a message into one of three results: nothing to do, a Delivery to send straight away, or a
// DaemonRequest whose answer must come back through finish_receive. Issuing a request sets
// in_flight, which finish_receive clears.
Prepared Purchases::prepare_receive(std::uint64_t surface_epoch, Message message) {
  std::lock_guard lock(mutex_);
  auto& presentation = state_.presentation;
  if (!state_.player_id || !presentation || presentation->epoch != surface_epoch ||
      presentation->player_id != *state_.player_id)
    return std::monostate{};
  if (std::holds_alternative<Ready>(message)) {
    presentation->surface_ready = true;
    if (auto delivery = presentation->snapshot()) return std::move(*delivery);
    return std::monostate{};
  }
  if (auto* answer = std::get_if<Answer>(&message)) {
    // An answer for another epoch or another prompt is ignored without a reply.
    if (answer->epoch != surface_epoch || game_checkout::prompt_id(answer->action) != presentation->prompt_id)
      return std::monostate{};
    // The running request keeps in_flight; only this second answer is turned down, under its own
    // id.
    if (presentation->in_flight)
      return presentation->message(member_object({{"kind", json::Value::string("reply")},
                                                  {"id", json::Value::integer(answer->id)},
                                                  {"problem", json::Value::string("busy")}}));
    presentation->in_flight = true;
    return DaemonRequest{answer->id, presentation->player_id, std::move(answer->action), state_.generation};
  }
  // Becomes a Cancel of the prompt without an id, and the missing id is how finish_receive knows
  // to navigate instead of reply. While a request is running it is dropped silently, with no busy
  // reply.
  if (const auto* sparks = std::get_if<Sparks>(&message)) {
    if (sparks->epoch != surface_epoch || presentation->in_flight) return std::monostate{};
    presentation->in_flight = true;
    return DaemonRequest{std::nullopt, presentation->player_id,
                         game_checkout::Cancel{presentation->prompt_id}, state_.generation};
  }
  return std::monostate{};  // resize: the height is not used here
}

std::variant<std::monostate, Delivery, Navigation> Purchases::finish_receive(std::uint64_t surface_epoch,
                                                                             const DaemonRequest& request,
                                                                             json::Value outcome,
                                                                             bool succeeded) {
  std::lock_guard lock(mutex_);
  // The player changed or the connection was reset while the daemon worked, so the answer belongs
  // to nobody here.
  if (state_.generation != request.generation || state_.player_id != request.player_id)
    return std::monostate{};
  auto& presentation = state_.presentation;
  const bool same = presentation && presentation->epoch == surface_epoch;
  // Cleared only for the presentation that asked; otherwise a late answer would release the flag
  // of a newer one that has its own request running.
  if (same) presentation->in_flight = false;
  if (request.id) {
    if (!same) return std::monostate{};
    return presentation->message(member_object({{"kind", json::Value::string("reply")},
                                                {"id", json::Value::integer(*request.id)},
                                                {succeeded ? "checkout" : "problem", std::move(outcome)}}));
  }
  // The presentation may have gone while the cancel was running, and the sparks page still opens
  // then. With a request from epoch 5, having no presentation or still epoch 5 navigates, while
  // epoch 6 does not.
  if (!succeeded || (presentation && !same)) return std::monostate{};
  return Navigation{surface_epoch, request.generation, Navigation::Target::sparks_page};
}

// The value is kept even when the surface isn't ready; none is returned then, and the later Ready
// sends the snapshot.
std::optional<Delivery> Purchases::set_spending(std::uint64_t epoch, const std::string& player_id,
                                                std::string spending) {
  std::lock_guard lock(mutex_);
  auto& presentation = state_.presentation;
  if (!presentation || presentation->epoch != epoch || presentation->player_id != player_id)
    return std::nullopt;
  presentation->spending = std::move(spending);
  return presentation->snapshot();
}

// False also means that the presentation was closed or replaced, so it doesn't prove that anything
// was shown.
bool Purchases::still_waiting(std::uint64_t epoch) {
  std::lock_guard lock(mutex_);
  const auto& presentation = state_.presentation;
  return presentation && presentation->epoch == epoch &&
         (!presentation->surface_ready || !presentation->spending);
}

std::optional<std::string> Purchases::prompt_of(std::uint64_t epoch) {
  std::lock_guard lock(mutex_);
  if (!state_.presentation || state_.presentation->epoch != epoch) return std::nullopt;
  return state_.presentation->prompt_id;
}

// The answer holds only for the moment of the lock; methods that act on an epoch compare it again
// under their own lock.
bool Purchases::current(std::uint64_t epoch) {
  std::lock_guard lock(mutex_);
  return state_.presentation && state_.presentation->epoch == epoch;
}

std::optional<std::string> Purchases::presented_prompt() {
  std::lock_guard lock(mutex_);
  if (!state_.presentation) return std::nullopt;
  return state_.presentation->prompt_id;
}

std::optional<std::string> Purchases::closed_prompt() {
  std::lock_guard lock(mutex_);
  return state_.closed_prompt_id;
}

}  // namespace orlume::native::purchase
