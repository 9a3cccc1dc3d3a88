# The in-game checkout: a purchase prompt from a running game, shown by the checkout presenter over it.
orlume_ui_domain(game_checkout
  SOURCES
    src/native/game_checkout/game_checkout_command.cpp
    src/native/game_checkout/message.cpp
    src/native/game_checkout/presentation_flow.cpp
    src/native/game_checkout/presenter_lines.cpp
    src/native/game_checkout/purchases.cpp
    src/native/game_checkout/receive.cpp
    src/native/game_checkout/surface.cpp
  DEPS orlume_commerce orlume_presenter_protocol
  DOMAINS links)

# A stand-in checkout presenter for the presentation tests, staged into a bundle tree of their own.
add_executable(orlume-fake-presenter tests/game_checkout/fake_presenter.cpp)

# The presentation over a running game with the stand-in presenter and the stand-in daemon.
orlume_test(orlume_purchase_tests IN orlume_ui_tests
  SOURCES tests/game_checkout/presenter_test.cpp
  DEPS orlume_ui_test_support orlume_testing
  TIMEOUT 180
  DAEMON RUNS orlume-fake-presenter)

# The answers to a prompt through the real probe against the stand-in daemon's demo world.
orlume_test(orlume_game_checkout_probe_tests
  SOURCES tests/game_checkout/game_checkout_probe_test.cpp
  DEPS orlume_testing
  LABELS integration
  TIMEOUT 180
  PROBE DAEMON)

# An item bought inside a running demo game through the whole program, with the real presenter.
orlume_ui_window_test("in-game purchase: B in a demo game shows the presenter over it, an early confirm is refused and a late one buys, killing the game ends the presenter"
  300 tests/game_checkout/ingame_purchase_xvfb_test.sh ${CMAKE_BINARY_DIR}/tests/shots/ingame)
