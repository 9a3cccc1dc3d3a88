// What the page posts: checked here before anything reaches the application.

#include <algorithm>
#include <array>
#include <cmath>

#include "orlume/checkout_presenter/grapheme.hpp"
#include "orlume/checkout_presenter/presenter.hpp"
#include "orlume/presenter_protocol/line_json.hpp"

namespace orlume::checkout_presenter {

namespace protocol = presenter_protocol;

namespace {

constexpr std::array<std::string_view, 4> kPassedActions = {"confirm", "cancel", "dismiss", "check"};

json::Value message_of_kind(std::string_view kind, json::Object members = {}) {
  json::Object object;
  object.push_back(json::Member{"kind", json::Value::string(std::string(kind))});
  for (auto& member : members) object.push_back(std::move(member));
  return json::Value::object(std::move(object));
}

bool known_action(const std::string& kind) {
  return std::find(kPassedActions.begin(), kPassedActions.end(), kind) != kPassedActions.end();
}

bool prompt_id_fits(const json::Value& action) {
  const std::string* id = protocol::string_member(action, "promptId");
  if (id == nullptr) return false;
  std::size_t length = grapheme_count(*id, kMaxPromptIdLength);
  return length >= 1 && length <= kMaxPromptIdLength;
}

}  // namespace

// Messages without an object body or a string "kind", and kinds not listed, are ignored unanswered.
void Presenter::page_message(const json::Value& body) {
  if (ended_ || !body.is_object()) return;
  const std::string* kind = protocol::string_member(body, "kind");
  if (kind == nullptr) return;
  if (*kind == "ready") return page_ready();
  if (*kind == "resize") return page_resized(body);
  if (*kind == "action") return page_action(body);
  if (*kind == "sparks") return page_sparks(body);
}

void Presenter::page_ready() {
  if (ready_) return;
  ready_ = true;
  send(message_of_kind("ready"));
  foreground_changed();
}

// The page's height sizes the panel; it never reaches the application.
void Presenter::page_resized(const json::Value& body) {
  auto height = protocol::number_of(body.find("height"));
  if (!height || !(*height > 0) || !std::isfinite(*height)) return;
  resize(*height);
  if (!measured_) {
    measured_ = true;
    foreground_changed();
  }
}

bool Presenter::epoch_matches(const json::Value& body) const {
  auto epoch = protocol::integer_of(body.find("epoch"));
  return epoch && latest_epoch_ && *epoch == *latest_epoch_;
}

// The panel is key and has been for the whole arming delay.
bool Presenter::armed() {
  return platform_.panel_is_key() && focused_at_ && clock_.now() - *focused_at_ >= kArmDelay;
}

void Presenter::page_action(const json::Value& body) {
  if (!ready_ || !epoch_matches(body)) return;
  auto id = protocol::integer_of(body.find("id"));
  if (!id || *id < 0) return;
  const json::Value* action = body.find("action");
  if (action == nullptr || !action->is_object() || action->as_object().empty()) return;
  const std::string* kind = protocol::string_member(*action, "kind");
  if (kind == nullptr || !known_action(*kind) || !prompt_id_fits(*action)) return;
  if (*kind == "confirm") {
    auto version = protocol::integer_of(action->find("version"));
    if (!version || *version < 0 || !armed()) return refuse_confirm(*id);
  }
  json::Object members;
  members.push_back(json::Member{"id", json::Value::integer(*id)});
  members.push_back(json::Member{"epoch", json::Value::integer(*latest_epoch_)});
  members.push_back(json::Member{"action", *action});
  send(message_of_kind("action", std::move(members)));
}

// Answered to the page as the application would, so the page's request does not stay pending.
void Presenter::refuse_confirm(std::int64_t id) {
  json::Object members;
  members.push_back(json::Member{"id", json::Value::integer(id)});
  members.push_back(json::Member{"problem", json::Value::string("unavailable")});
  auto reply = protocol::write_line(message_of_kind("reply", std::move(members)));
  if (reply) deliver(*reply);
}

// A refused sparks request is not answered.
void Presenter::page_sparks(const json::Value& body) {
  if (!ready_ || !epoch_matches(body) || !armed()) return;
  json::Object members;
  members.push_back(json::Member{"epoch", json::Value::integer(*latest_epoch_)});
  send(message_of_kind("sparks", std::move(members)));
}

}  // namespace orlume::checkout_presenter
