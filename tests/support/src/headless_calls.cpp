/*
 * Makes a command call on the headless backend and finds its answer by looking for the call's
 * number in the journal.
 */
#include "orlume/testing/headless_calls.hpp"

namespace orlume::testing {

std::optional<Answer> answer_to(const platform::headless::Journal& journal, std::uint64_t call) {
  for (auto& answer : journal.all<Answer>())
    if (answer.call == call) return answer;
  return std::nullopt;
}

std::optional<Answer> call_and_wait(platform::headless::Backend& backend, std::string webview,
                                    std::string command, std::string args, std::chrono::milliseconds limit) {
  const std::uint64_t call = backend.invoke(std::move(webview), std::move(command), std::move(args));
  std::optional<Answer> answer;
  // The condition keeps the answer it finds, so the result is empty when no search found one.
  backend.run_until([&] { return (answer = answer_to(*backend.journal(), call)).has_value(); }, limit);
  return answer;
}

}  // namespace orlume::testing
