#pragma once
// The slot for the one current update offer. Its generation rises each time a check stores a new
// offer or empties the slot, so a taken offer is put back only when nothing replaced it meanwhile.
// Not locked by itself: its owner holds a mutex around every call.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "orlume/native/update/available.hpp"

namespace orlume::native::update::offer {

struct Downloading {};
// The whole verified package.
struct Ready {
  std::string bytes;
};
struct Failed {};
using Package = std::variant<Downloading, Ready, Failed>;

[[nodiscard]] inline Phase phase_of(const Package& package) {
  if (std::holds_alternative<Ready>(package)) return Phase::ready;
  if (std::holds_alternative<Failed>(package)) return Phase::failed;
  return Phase::downloading;
}

template <typename Update, typename D>
struct Offer {
  D details;
  Update update;
  Package package;
};

// An offer taken out for installation, with the slot's generation at the moment of taking.
template <typename Update, typename D>
struct Installing {
  D details;
  Update update;
  std::string bytes;
  std::uint64_t generation = 0;
};

template <typename Update, typename D>
class Offers {
 public:
  [[nodiscard]] std::optional<Offer<Update, D>>& current() { return current_; }
  [[nodiscard]] const std::optional<Offer<Update, D>>& current() const { return current_; }
  [[nodiscard]] std::uint64_t generation() const { return generation_; }

  // A check's new offer; any earlier one is dropped with its package.
  void store(Offer<Update, D> offer) {
    current_ = std::move(offer);
    ++generation_;
  }
  // A check that found no update.
  void clear() {
    current_.reset();
    ++generation_;
  }

  // Takes a ready offer out, leaving the generation as it is; none for no offer or one still
  // downloading or failed (it stays).
  std::optional<Installing<Update, D>> begin_install() {
    if (!current_ || !std::holds_alternative<Ready>(current_->package)) return std::nullopt;
    Installing<Update, D> taken{std::move(current_->details), std::move(current_->update),
                                std::move(std::get<Ready>(current_->package).bytes), generation_};
    current_.reset();
    return taken;
  }

  // Puts a taken offer back as ready when the slot is still empty at the same generation; drops
  // it otherwise (a newer offer or clearing wins). Whether it went back.
  bool restore(Installing<Update, D> taken) {
    if (current_ || generation_ != taken.generation) return false;
    current_ =
        Offer<Update, D>{std::move(taken.details), std::move(taken.update), Ready{std::move(taken.bytes)}};
    return true;
  }

 private:
  std::optional<Offer<Update, D>> current_;
  std::uint64_t generation_ = 0;
};

}  // namespace orlume::native::update::offer
