// Standard input to the page, and messages to standard output.

#include "orlume/checkout_presenter/presenter.hpp"
#include "orlume/presenter_protocol/limits.hpp"
#include "orlume/presenter_protocol/line_json.hpp"

namespace orlume::checkout_presenter {

namespace protocol = presenter_protocol;

Presenter::Presenter(PresenterSettings settings, Platform& platform, Page& page, Clock& clock)
    : settings_(settings), platform_(platform), page_(page), clock_(clock) {}

void Presenter::end() {
  if (ended_) return;
  ended_ = true;
  platform_.terminate();
}

void Presenter::script_failed() {
  end();
}

void Presenter::input(std::string_view bytes) {
  if (ended_) return;
  if (bytes.empty()) return end();
  buffer_.append(bytes);
  if (protocol::presenter_input_overflows(buffer_)) return end();
  while (!ended_) {
    auto line = buffer_.take_line();
    if (!line) break;
    handle_line(*line);
  }
}

// A snapshot or reply goes to the page as it came; anything else ends the presenter.
void Presenter::handle_line(std::string_view line) {
  auto message = protocol::parse_line(line);
  if (!message || !message->is_object() || message->as_object().empty()) return end();
  const std::string* kind = protocol::string_member(*message, "kind");
  if (kind == nullptr) return end();
  if (*kind == "snapshot") {
    auto epoch = protocol::integer_of(message->find("epoch"));
    if (!epoch || *epoch < 0) return end();
    latest_epoch_ = epoch;
    return deliver(line);
  }
  if (*kind == "reply") return deliver(line);
  end();  // "close", or a kind the presenter does not know
}

// The line travels as a string inside an array literal, so any text is a safe literal of the
// script; the page's own JSON parser reads it.
void Presenter::deliver(std::string_view line) {
  json::Array wrapper;
  wrapper.push_back(json::Value::string(std::string(line)));
  auto literal = protocol::write_line(json::Value::array(std::move(wrapper)));
  if (!literal) return end();
  page_.evaluate("window.orlumeCheckoutReceive(JSON.parse(" + *literal + "[0]))");
}

// A message that cannot be written, or whose text is over the bound, is dropped without a word.
void Presenter::send(const json::Value& message) {
  auto text = protocol::write_line(message);
  if (!text || text->size() > protocol::kPresenterFrameBytes) return;
  text->push_back('\n');
  platform_.write_output(*text);
}

}  // namespace orlume::checkout_presenter
