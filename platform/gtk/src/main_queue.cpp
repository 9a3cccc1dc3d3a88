#include "main_queue.hpp"

namespace orlume::platform::gtk {

struct MainQueue::Source {
  GSource base;
  MainQueue* queue;
};

namespace {
GSourceFuncs source_funcs = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
}  // namespace

MainQueue::MainQueue(GMainContext* context) {
  source_funcs.dispatch = &MainQueue::dispatch;
  source_ = g_source_new(&source_funcs, sizeof(Source));
  reinterpret_cast<Source*>(source_)->queue = this;
  g_source_set_name(source_, "orlume main queue");
  g_source_set_priority(source_, G_PRIORITY_DEFAULT);
  g_source_attach(source_, context);
}

MainQueue::~MainQueue() {
  close();
  g_source_destroy(source_);
  g_source_unref(source_);
}

bool MainQueue::post(Task task) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    tasks_.push_back(std::move(task));
  }
  // Safe from any thread: wakes the main context when it waits in poll.
  g_source_set_ready_time(source_, 0);
  return true;
}

bool MainQueue::idle() {
  std::lock_guard lock(mutex_);
  return tasks_.empty();
}

void MainQueue::close() {
  std::deque<Task> dropped;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(tasks_);
  }
  // `dropped` ends here, outside the lock: a task's destructor may post or answer.
}

gboolean MainQueue::dispatch(GSource* source, GSourceFunc, gpointer) {
  g_source_set_ready_time(source, -1);
  reinterpret_cast<Source*>(source)->queue->run_waiting();
  return G_SOURCE_CONTINUE;
}

void MainQueue::run_waiting() {
  // Runs what waits now; work posted meanwhile gets the next turn so GTK keeps drawing.
  std::size_t count = 0;
  {
    std::lock_guard lock(mutex_);
    count = tasks_.size();
  }
  for (; count > 0; --count) {
    Task task;
    {
      std::lock_guard lock(mutex_);
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
  std::lock_guard lock(mutex_);
  if (!tasks_.empty()) g_source_set_ready_time(source_, 0);
}

}  // namespace orlume::platform::gtk
