#pragma once
// The answer handle of one call. Move-only; answers exactly once. A handle destroyed unanswered
// answers an error, so the page's promise never stays pending.

#include <functional>
#include <string>
#include <string_view>

#include "orlume/platform/page.hpp"

namespace orlume::platform {

class Reply {
 public:
  using Sink = std::move_only_function<void(Answer)>;

  Reply() = default;
  explicit Reply(Sink sink) : sink_(std::move(sink)) {}
  Reply(Reply&& other) noexcept = default;
  Reply& operator=(Reply&& other) noexcept;
  Reply(const Reply&) = delete;
  Reply& operator=(const Reply&) = delete;
  ~Reply();

  // The body as JSON text.
  void ok(std::string json) { answer(Answer{true, std::move(json)}); }
  // The error value as JSON text.
  void err(std::string json) { answer(Answer{false, std::move(json)}); }
  // An error text, sent as a JSON string.
  void err_text(std::string_view text);

  // False once answered (or when made empty).
  [[nodiscard]] bool pending() const { return static_cast<bool>(sink_); }

 private:
  void answer(Answer answer);
  void answer_dropped();

  Sink sink_;
};

// The error value that a dropped handle answers.
inline constexpr std::string_view kDroppedText = "the command ended without an answer";

}  // namespace orlume::platform
