# The shell: the window's commands and quitting.
orlume_ui_domain(shell
  SOURCES
    src/native/shell/quit_commands.cpp
    src/native/shell/window_commands.cpp
  DEPS orlume_link
  DOMAINS connection links update)
