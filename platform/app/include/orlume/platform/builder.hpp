#pragma once
// Builds an application on a backend: managed state, hooks, then the setup step.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>
#include <vector>

#include "orlume/platform/app.hpp"
#include "orlume/platform/app_info.hpp"
#include "orlume/platform/backend.hpp"
#include "orlume/platform/events.hpp"
#include "orlume/platform/invocation.hpp"

namespace orlume::platform {

struct Hooks {
  // Runs once inside build(), on the main thread, after the state is registered.
  std::function<PlatformResult<void>(const App&)> setup;
  std::function<void(const App&, RunEvent&)> run_event;
  std::function<void(const App&, std::string_view window, WindowEvent&)> window_event;
  std::function<void(const App&, std::string_view id)> menu_event;
  // Decides before dispatch whether the caller may run the command; refused calls answer
  // "Command NAME not allowed by ACL". No hook: nothing is allowed.
  std::function<bool(const Caller&, std::string_view command)> permission;
  // Takes the invocation (returns true) or leaves it untouched (false: "Command NAME not found").
  std::function<bool(Invocation&)> invoke;
  // Whether a web view gets the page bridge at all, by its label (labels that hold a capability).
  // No hook: no web view gets it.
  std::function<bool(std::string_view webview)> bridge;
  // The content process of a web view ended (crashed or was killed).
  std::function<void(const App&, std::string_view webview)> web_content_terminated;
};

class Builder {
 public:
  template <typename T>
  Builder& manage(std::shared_ptr<T> state) {
    states_.push_back({std::type_index(typeid(T)), std::move(state)});
    return *this;
  }
  Builder& setup(decltype(Hooks::setup) hook);
  Builder& on_run_event(decltype(Hooks::run_event) hook);
  Builder& on_window_event(decltype(Hooks::window_event) hook);
  Builder& on_menu_event(decltype(Hooks::menu_event) hook);
  Builder& permission_check(decltype(Hooks::permission) hook);
  Builder& invoke_handler(decltype(Hooks::invoke) hook);
  Builder& bridge_filter(decltype(Hooks::bridge) hook);
  Builder& on_web_content_terminated(decltype(Hooks::web_content_terminated) hook);
  // The program's identity for the app plugin's commands; without it they are not found.
  Builder& app_info(AppInfo info);

  // Attaches the backend, registers the state and runs the setup hook. Call on the thread that
  // will run the loop.
  PlatformResult<App> build(std::unique_ptr<Backend> backend) &&;

 private:
  struct State {
    std::type_index type;
    std::shared_ptr<void> value;
  };
  Hooks hooks_;
  std::optional<AppInfo> app_info_;
  std::vector<State> states_;
};

}  // namespace orlume::platform
