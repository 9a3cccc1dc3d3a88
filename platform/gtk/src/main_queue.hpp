#pragma once
// The main-thread dispatcher on the GLib main loop: a FIFO of tasks that any thread may add to,
// run by one GSource on the main context. Tasks run in the order they were posted. After close(),
// waiting tasks are destroyed without running and later posts fail.

#include <glib.h>

#include <deque>
#include <functional>
#include <mutex>

namespace orlume::platform::gtk {

class MainQueue {
 public:
  using Task = std::move_only_function<void()>;

  explicit MainQueue(GMainContext* context);
  MainQueue(const MainQueue&) = delete;
  MainQueue& operator=(const MainQueue&) = delete;
  ~MainQueue();

  // Any thread. False when closed (the task is destroyed unrun).
  bool post(Task task);
  // Whether no task waits; what runs now does not count.
  [[nodiscard]] bool idle();
  // Main thread.
  void close();

 private:
  struct Source;
  static gboolean dispatch(GSource* source, GSourceFunc, gpointer);
  void run_waiting();

  std::mutex mutex_;
  std::deque<Task> tasks_;
  bool closed_ = false;
  GSource* source_ = nullptr;
};

}  // namespace orlume::platform::gtk
