# The dispatcher, the command table, which names every domain's commands, and the push table.
orlume_ui_domain(dispatch
  SOURCES
    src/native/dispatch/command.cpp
    src/native/dispatch/command_table.cpp
    src/native/dispatch/dispatch.cpp
    src/native/dispatch/push_table.cpp
  DEPS orlume_assistant orlume_catalog orlume_commerce orlume_library orlume_mods orlume_social
    orlume_presenter_protocol orlume_link orlume_analytics orlume_app_bundle
  DOMAINS assistant auth catalog commerce connection game_checkout ideas library links mods
    private_versions shell social telemetry update web_game)
