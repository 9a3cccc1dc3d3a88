#pragma once
// Starting a task on the application's async runtime, which the wiring registers as managed state.
// Every task that command rows, hooks and the setup step start goes through here.

#include <string>
#include <utility>

#include "orlume/core/async/runtime.hpp"
#include "orlume/core/async/spawn.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native {

// Starts `task` on the application's runtime; its failure is reported, never dropped. Without a
// registered runtime (a wiring mistake) the task never starts, which is reported under its name,
// and the answer is false.
template <typename T>
bool spawn_on_runtime(const platform::App& app, async::awaitable<T> task, std::string name) {
  auto* runtime = app.state<async::Runtime>();
  if (runtime == nullptr) {
    async::report_failure(name, "no async runtime registered");
    return false;
  }
  async::spawn(runtime->executor(), std::move(task), std::move(name));
  return true;
}

}  // namespace orlume::native
