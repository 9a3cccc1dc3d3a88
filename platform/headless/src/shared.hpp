#pragma once
// The headless backend's state that its services and its queue share across threads.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "orlume/platform/headless/backend.hpp"

namespace orlume::platform::headless {

struct Backend::Shared {
  std::mutex mutex;
  std::condition_variable queued;
  std::deque<std::move_only_function<void()>> tasks;
  bool exited = false;
  int exit_code = 0;
  std::atomic<std::thread::id> main_thread{std::this_thread::get_id()};
  std::deque<std::optional<std::string>> dialog_answers;
  std::atomic<bool> opener_fails{false};

  bool post(std::move_only_function<void()> task) {
    {
      std::lock_guard lock(mutex);
      if (exited) return false;
      tasks.push_back(std::move(task));
    }
    queued.notify_all();
    return true;
  }

  // Lets a loop waiting in run_until look at its condition again (a no-op task).
  void wake() {
    if (main_thread.load() != std::this_thread::get_id()) (void)post([] {});
  }

  std::optional<std::string> next_dialog_answer() {
    std::lock_guard lock(mutex);
    if (dialog_answers.empty()) return std::nullopt;
    auto answer = std::move(dialog_answers.front());
    dialog_answers.pop_front();
    return answer;
  }
};

Services make_services(std::shared_ptr<Backend::Shared> shared, std::shared_ptr<Journal> journal);

}  // namespace orlume::platform::headless
