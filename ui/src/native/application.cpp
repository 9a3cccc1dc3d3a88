/*
 * Assembles the application's builder: managed state, the permission check, the command handler
 * and the set-up step that opens the main window. The check rests on grants derived from the
 * command table, each pairing a command's name with a pattern for web view labels.
 */
#include "orlume/native/application.hpp"

#include "orlume/native/dispatch.hpp"

namespace orlume::native {

namespace {
std::optional<std::string> webview_pattern(Caller caller) {
  switch (caller) {
    case Caller::main_page:
      return "main";
    case Caller::purchase_surface:
      return "purchase-*";
    case Caller::web_game:  // remote pages only: granted with the web-game URL patterns
    case Caller::nobody:
      return std::nullopt;
  }
  return std::nullopt;
}
}  // namespace

context::Authority command_authority() {
  std::vector<context::Grant> grants;
  for (const Command& command : commands()) {
    if (auto pattern = webview_pattern(command.granted_to)) {
      // A command granted to purchase_surface yields its name with "purchase-*"; one for web_game
      // or nobody adds nothing to the list.
      grants.push_back(context::Grant{std::string(command.name), *pattern, true});
    }
  }
  return context::Authority(grants);
}

platform::WindowSpec main_window_spec() {
  // Must keep matching the pattern webview_pattern returns for main_page, or the main page's
  // grants no longer apply to its window.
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
  // Shared so that the grants outlive this function: the permission check keeps its own reference.
  auto authority = std::make_shared<context::Authority>(command_authority());
  builder.permission_check([authority](const platform::Caller& caller, std::string_view command) {
    return authority->allows(caller, command);
  });
  builder.invoke_handler(&invoke_handler);
  builder.setup([](const platform::App& app) { return app.create_window(main_window_spec()); });
  return builder;
}

}  // namespace orlume::native
