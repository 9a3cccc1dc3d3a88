#pragma once
// Dialog answers run on threads of their own: an answer may wait (a quit dialog's answer waits for
// the daemon), and it must never run while the caller still holds its call. Threads are joined
// when the owner ends.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace orlume::platform::gtk {

class AnswerThreads {
 public:
  AnswerThreads() = default;
  AnswerThreads(const AnswerThreads&) = delete;
  AnswerThreads& operator=(const AnswerThreads&) = delete;
  ~AnswerThreads() {
    std::vector<Entry> all;
    {
      std::lock_guard lock(mutex_);
      all.swap(threads_);
    }
    all.clear();  // joins
  }

  void run(std::move_only_function<void()> work) {
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(mutex_);
    std::erase_if(threads_, [](const Entry& entry) { return entry.finished->load(); });
    threads_.push_back(Entry{finished, std::jthread([work = std::move(work), finished]() mutable {
                               work();
                               finished->store(true);
                             })});
  }

 private:
  struct Entry {
    std::shared_ptr<std::atomic<bool>> finished;
    std::jthread thread;
  };
  std::mutex mutex_;
  std::vector<Entry> threads_;
};

}  // namespace orlume::platform::gtk
