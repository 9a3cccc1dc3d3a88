/*
 * Passes a task's failure to one process-wide hook, or prints it to standard error when none is
 * set.
 */
#include "orlume/core/async/spawn.hpp"

#include <fmt/format.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace orlume::async {
namespace {

void print_to_stderr(std::string_view task, std::string_view failure) {
  fmt::print(stderr, "task {} failed: {}\n", task, failure);
}

struct HookSlot {
  std::mutex mutex;
  std::shared_ptr<const FailureHook> hook;
};

HookSlot& hook_slot() {
  static HookSlot slot;
  return slot;
}

}  // namespace

void set_failure_hook(FailureHook hook) {
  auto& slot = hook_slot();
  std::lock_guard lock(slot.mutex);
  // An empty function is stored as null, which brings back the report on standard error.
  slot.hook = hook ? std::make_shared<const FailureHook>(std::move(hook)) : nullptr;
}

void report_failure(std::string_view task, std::string_view failure) {
  std::shared_ptr<const FailureHook> hook;
  {
    auto& slot = hook_slot();
    std::lock_guard lock(slot.mutex);
    // The lock covers just this copy. The hook runs unlocked, so it may itself call
    // set_failure_hook, and a hook replaced meanwhile lives until its call ends.
    hook = slot.hook;
  }
  if (hook) {
    (*hook)(task, failure);
  } else {
    print_to_stderr(task, failure);
  }
}

namespace detail {

std::string exception_text(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return fmt::format("exception: {}", error.what());
  } catch (...) {
    return "exception of unknown type";
  }
}

}  // namespace detail
}  // namespace orlume::async
