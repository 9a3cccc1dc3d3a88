// Installing the process's log once, and the terminate hook that records a panic in it.

#include <atomic>
#include <exception>

#include "orlume/diagnostics/diagnostics.hpp"
#include "orlume/diagnostics/files.hpp"

namespace orlume::diagnostics {
namespace {

std::atomic<bool> started{false};
std::terminate_handler wrapped_hook = nullptr;

[[noreturn]] void on_terminate() {
  std::string reason = log::panic_location();
  log::error(kTarget, "panic", {{"reason", reason.empty() ? std::string_view("unknown") : reason}});
  if (wrapped_hook != nullptr) wrapped_hook();
  std::abort();
}

}  // namespace

bool init(const std::filesystem::path& base, std::string_view component) {
  if (started.exchange(true)) return false;
  auto created = Diagnostics::create(directory(base), std::string(component), home());
  if (!created) return false;
  (*created)->set_echo(true);
  // The log lives as long as the process: threads may still log while static objects are destroyed.
  Diagnostics* diagnostics = created->release();
  if (!log::install(*diagnostics)) {
    delete diagnostics;
    return false;
  }
  wrapped_hook = std::set_terminate(on_terminate);
  record_start(component);
  return true;
}

}  // namespace orlume::diagnostics
