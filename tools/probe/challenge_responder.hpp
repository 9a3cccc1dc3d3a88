#pragma once
// `invoke --challenge STEP`: the probe plays the website's security-check page inside the headless
// security-check window. The steps run in order, starting once the window opens:
//   token:TEXT      the page completes with "nonce=<nonce>&token=TEXT" as the completion fragment
//   error:VALUE     the same with "error=VALUE"
//   fragment:RAW    the completion address with RAW as its fragment ("{nonce}" becomes the nonce)
//   address:RAW     a navigation to RAW ("{origin}" the website's origin, "{nonce}" the nonce)
//   close           the player closes the window
//   wait-closed     waits until the window has gone
//   invoke:COMMAND [ARGS_JSON]  calls COMMAND from the main page (no arguments by default); its
//                   answer is printed as "answer COMMAND ok|err JSON" where it arrives, and the
//                   next step waits for it
// Without steps the page never completes.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "orlume/platform/headless/backend.hpp"

namespace orlume::probe {

class ChallengeResponder {
 public:
  explicit ChallengeResponder(std::vector<std::string> steps) : steps_(std::move(steps)) {}

  // Takes the next steps that can run now. Call on the backend's main thread, between its tasks.
  void act(platform::headless::Backend& backend, const platform::headless::Journal& journal);
  // The command an answer belongs to, when a step made that call.
  [[nodiscard]] std::optional<std::string> command_of(std::uint64_t call) const;

 private:
  // False while the step has to wait.
  bool run(const std::string& step, platform::headless::Backend& backend,
           const platform::headless::Journal& journal);
  // True while a call a step made has not been answered.
  bool awaiting_answer(const platform::headless::Journal& journal);

  std::vector<std::string> steps_;
  std::size_t next_ = 0;
  std::optional<std::string> window_;
  std::string origin_;
  std::string nonce_;
  std::map<std::uint64_t, std::string> calls_;
  std::optional<std::uint64_t> awaited_;
};

}  // namespace orlume::probe
