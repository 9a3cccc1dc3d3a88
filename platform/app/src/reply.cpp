/*
 * Hands a page call's answer to its sink at most once. A reply destroyed or overwritten while
 * unanswered sends an error, so the page is not left waiting.
 */
#include "orlume/platform/reply.hpp"

#include "orlume/core/json/value.hpp"
#include "orlume/core/json/write.hpp"
#include "orlume/core/log.hpp"
#include "orlume/platform/error.hpp"

namespace orlume::platform {

namespace {
std::string json_string(std::string_view text) {
  auto written = json::write(json::Value::string(std::string(text)));
  if (written) return std::move(*written);
  // Invalid UTF-8 in an error text: the page still gets a readable error.
  return "\"invalid error text\"";
}
}  // namespace

Reply& Reply::operator=(Reply&& other) noexcept {
  if (this != &other) {
    // The reply being replaced may still owe its own page an answer.
    answer_dropped();
    sink_ = std::move(other.sink_);
  }
  return *this;
}

Reply::~Reply() {
  answer_dropped();
}

void Reply::err_text(std::string_view text) {
  err(json_string(text));
}

void Reply::answer(Answer answer) {
  if (!sink_) return;
  auto sink = std::move(sink_);
  // A moved-from function object need not be empty, so it is cleared by hand, before the call, to
  // make a second answer do nothing.
  sink_ = nullptr;
  sink(std::move(answer));
}

void Reply::answer_dropped() {
  if (!sink_) return;
  log::error(kLogTarget, "reply_dropped", {{"reason", kDroppedText}});
  answer(Answer{false, json_string(kDroppedText)});
}

}  // namespace orlume::platform
