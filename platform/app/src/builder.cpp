/*
 * Gathers hooks, program details and states, then build moves them into a new AppCore and returns
 * the App handle to it. Setting the same hook twice keeps the later one.
 */
#include "orlume/platform/builder.hpp"

#include "app_core.hpp"

namespace orlume::platform {

Builder& Builder::setup(decltype(Hooks::setup) hook) {
  hooks_.setup = std::move(hook);
  return *this;
}
Builder& Builder::on_run_event(decltype(Hooks::run_event) hook) {
  hooks_.run_event = std::move(hook);
  return *this;
}
Builder& Builder::on_window_event(decltype(Hooks::window_event) hook) {
  hooks_.window_event = std::move(hook);
  return *this;
}
Builder& Builder::on_menu_event(decltype(Hooks::menu_event) hook) {
  hooks_.menu_event = std::move(hook);
  return *this;
}
Builder& Builder::permission_check(decltype(Hooks::permission) hook) {
  hooks_.permission = std::move(hook);
  return *this;
}
Builder& Builder::invoke_handler(decltype(Hooks::invoke) hook) {
  hooks_.invoke = std::move(hook);
  return *this;
}

Builder& Builder::bridge_filter(decltype(Hooks::bridge) hook) {
  hooks_.bridge = std::move(hook);
  return *this;
}
Builder& Builder::on_web_content_terminated(decltype(Hooks::web_content_terminated) hook) {
  hooks_.web_content_terminated = std::move(hook);
  return *this;
}

Builder& Builder::app_info(AppInfo info) {
  app_info_ = std::move(info);
  return *this;
}

PlatformResult<App> Builder::build(std::unique_ptr<Backend> backend) && {
  if (!backend) return fail(Error{"no backend"});
  auto core = std::make_shared<detail::AppCore>();
  core->backend = std::move(backend);
  // Host gets a plain pointer because the core owns the backend; shared ownership in both
  // directions would keep the two alive for ever. The hooks are still empty here.
  core->backend->attach_impl(Host(core.get()));
  core->services = detail::complete_services(core->backend->services_impl());
  // Of two states with the same type, the later one wins.
  for (auto& state : states_) core->states.insert_or_assign(state.type, std::move(state.value));
  core->hooks = std::move(hooks_);
  core->app_info = std::move(app_info_);
  App app(core);
  // Runs last, so setup finds services, states and hooks in place. An error from it is returned
  // instead of the App.
  if (core->hooks.setup) ORLUME_TRY(core->hooks.setup(app));
  return app;
}

}  // namespace orlume::platform
