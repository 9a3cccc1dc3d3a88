# Web games: each in a window of its own, its keys, and stopping it.

# The game windows' key script is a real JavaScript file (tested in Node), compiled in as text.
set(ORLUME_KEY_SCRIPT_HEADER ${CMAKE_CURRENT_BINARY_DIR}/generated/web_game_key_script.hpp)
add_custom_command(
  OUTPUT ${ORLUME_KEY_SCRIPT_HEADER}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_CURRENT_LIST_DIR}/key_script.js
          -DOUTPUT=${ORLUME_KEY_SCRIPT_HEADER} -DNAME=kWebGameKeyScript
          -P ${PROJECT_SOURCE_DIR}/platform/gtk/cmake/embed_text.cmake
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/key_script.js ${PROJECT_SOURCE_DIR}/platform/gtk/cmake/embed_text.cmake
  COMMENT "Embedding the game windows' key script")

orlume_ui_domain(web_game
  SOURCES
    ${ORLUME_KEY_SCRIPT_HEADER}
    src/native/web_game/games.cpp
    src/native/web_game/play.cpp
    src/native/web_game/stop_and_keys.cpp
    src/native/web_game/windows.cpp
  DEPS orlume_catalog orlume_library
  DOMAINS connection)
target_include_directories(orlume_ui_web_game PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)

# The web-game commands against the stand-in daemon's demo catalogue.
orlume_test(orlume_web_game_command_tests IN orlume_ui_tests
  SOURCES tests/web_game/web_game_commands_test.cpp
  DEPS orlume_ui_test_support orlume_testing
  TIMEOUT 120
  DAEMON)

orlume_ui_website_test(
  "web game: play opens it full screen; F11, Escape and Ctrl+W work; popups, foreign pages and downloads are refused"
  tests/web_game/web_game_xvfb_test.sh ${CMAKE_BINARY_DIR}/tests/shots/web-game)
