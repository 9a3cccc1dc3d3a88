#include "orlume/native/startup/application.hpp"

#include "orlume/native/dispatch/dispatch.hpp"
#include "orlume/native/shell/quit_commands.hpp"

namespace orlume::native {

platform::WindowSpec main_window_spec() {
  return platform::WindowSpec{.label = "main",
                              .title = "Orlume Games",
                              .url = std::string(context::kMainPageUrl),
                              .width = 1180,
                              .height = 800,
                              .min_width = 760,
                              .min_height = 560,
                              .visible = true,
                              .decorations = false,
                              .resizable = true};
}

platform::Builder application(const ApplicationState& state) {
  platform::Builder builder;
  builder.manage(state.desktop).manage(state.runtime);
  builder.permission_check([authority = state.authority](const platform::Caller& caller, std::string_view command) {
    return authority && authority->allows(caller, command);
  });
  builder.invoke_handler(&invoke_handler);
  if (state.identity) builder.app_info(*state.identity);
  builder.bridge_filter([authority = state.authority](std::string_view webview) {
    return authority && authority->grants_label(webview);
  });
  // The application quits only through the orderly quit; any other exit becomes a quit request.
  builder.on_run_event([](const platform::App& app, platform::RunEvent& event) {
    if (!std::holds_alternative<platform::run_event::ExitRequested>(event.kind)) return;
    auto* desktop = app.state<Desktop>();
    if (desktop != nullptr && desktop->quitting) return;
    event.prevent_exit();
    request_quit(app);
  });
  builder.on_menu_event([](const platform::App& app, std::string_view id) {
    if (id == kQuitMenuItem) request_quit(app);
  });
  builder.setup([](const platform::App& app) { return app.create_window(main_window_spec()); });
  return builder;
}

}  // namespace orlume::native
