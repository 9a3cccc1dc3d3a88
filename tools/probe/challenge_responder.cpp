/*
 * Works through a list of scripted steps against the headless backend, a little further with each
 * call of act. Until the journal shows a challenge window, act does nothing; then the window's
 * label yields the nonce and its address the origin. Steps run in order until one has to wait for
 * the window to close or for a call's answer, and a later act goes on from there.
 */
#include "challenge_responder.hpp"

#include "orlume/core/url.hpp"
#include "orlume/native/auth/challenge.hpp"

namespace orlume::probe {

namespace {

namespace entry = platform::headless::entry;
namespace challenge = native::auth::challenge;

std::string replaced(std::string text, std::string_view name, std::string_view value) {
  // The search resumes behind the inserted value, so a value that contains the name cannot loop
  // forever. With the name at 1 and a value of 3 characters, it goes on from 4.
  for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
    text.replace(at, name.size(), value);
  return text;
}

bool window_has(const platform::headless::Journal& journal, const std::string& label,
                std::string_view change) {
  // Searches the whole journal, so a change from before the step began counts as well.
  for (const auto& w : journal.all<entry::Window>()) {
    if (w.label == label && w.change == change) return true;
  }
  return false;
}

std::optional<std::string> opened_window(const platform::headless::Journal& journal) {
  for (const auto& w : journal.all<entry::Window>()) {
    if (w.change == "created" && w.label.starts_with(challenge::kLabelPrefix)) return w.label;
  }
  return std::nullopt;
}

}  // namespace

void ChallengeResponder::act(platform::headless::Backend& backend,
                             const platform::headless::Journal& journal) {
  if (!window_) {
    // Once found, the window is kept, and later challenge windows are not looked for.
    window_ = opened_window(journal);
    if (!window_) return;
    // The label is the prefix followed by the nonce, so cutting off the prefix leaves the nonce.
    nonce_ = window_->substr(challenge::kLabelPrefix.size());
    if (auto record = backend.window_record(*window_)) {
      if (auto start = url::Url::parse(record->spec.url)) origin_ = start->origin();
    }
  }
  while (next_ < steps_.size() && !awaiting_answer(journal) && run(steps_[next_], backend, journal)) ++next_;
}

bool ChallengeResponder::awaiting_answer(const platform::headless::Journal& journal) {
  if (!awaited_) return false;
  for (const auto& a : journal.all<entry::Answer>()) {
    if (a.call == *awaited_) awaited_.reset();
  }
  return awaited_.has_value();
}

bool ChallengeResponder::run(const std::string& step, platform::headless::Backend& backend,
                             const platform::headless::Journal& journal) {
  const std::string completion = origin_ + std::string(challenge::kCompletionPath) + "#";
  const auto value = [&](std::string_view prefix) { return step.substr(prefix.size()); };
  if (step.starts_with("token:")) {
    // With nonce "n1", the step "token:ab" gives the fragment "nonce=n1&token=ab". The text goes
    // in as written, without escaping.
    backend.page_navigates(*window_, completion + "nonce=" + nonce_ + "&token=" + value("token:"));
  } else if (step.starts_with("error:")) {
    backend.page_navigates(*window_, completion + "nonce=" + nonce_ + "&error=" + value("error:"));
  } else if (step.starts_with("fragment:")) {
    backend.page_navigates(*window_, completion + replaced(value("fragment:"), "{nonce}", nonce_));
  } else if (step.starts_with("address:")) {
    backend.page_navigates(*window_,
                           replaced(replaced(value("address:"), "{origin}", origin_), "{nonce}", nonce_));
  } else if (step == "close") {
    backend.user_closes(*window_);
  } else if (step == "wait-closed") {
    // A false result leaves next_ where it is, so the next act tries this step again.
    return window_has(journal, *window_, "closed");
  } else if (step.starts_with("invoke:")) {
    const std::string call = value("invoke:");
    // Only the first space splits, so the JSON may contain spaces: `save {"a": 1}` gives the
    // command `save` and the arguments `{"a": 1}`.
    const auto space = call.find(' ');
    const std::string command = call.substr(0, space);
    const std::string args = space == std::string::npos ? "{}" : call.substr(space + 1);
    awaited_ = backend.invoke("main", command, args);
    // Kept after the answer arrives, so command_of can still name the command.
    calls_[*awaited_] = command;
  }
  return true;
}

std::optional<std::string> ChallengeResponder::command_of(std::uint64_t call) const {
  auto found = calls_.find(call);
  if (found == calls_.end()) return std::nullopt;
  return found->second;
}

}  // namespace orlume::probe
