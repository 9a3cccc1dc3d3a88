# Money: sparks, game purchases, the item shop, the purchase history and the payment view.
orlume_ui_domain(commerce
  SOURCES
    src/native/commerce/checkout.cpp
    src/native/commerce/checkout_commands.cpp
    src/native/commerce/game_purchase_command.cpp
    src/native/commerce/item_shop_commands.cpp
    src/native/commerce/payment_hand_off.cpp
    src/native/commerce/payment_view.cpp
    src/native/commerce/purchases_command.cpp
    src/native/commerce/sparks_command.cpp
  DEPS orlume_commerce orlume_analytics
  DOMAINS links telemetry)

# The payment session on the headless wiring, and against the stand-in daemon the money commands'
# hand-off to it and its end when the account moves on.
orlume_test(orlume_checkout_session_tests IN orlume_ui_tests
  SOURCES tests/commerce/checkout_session_test.cpp tests/commerce/payment_hand_off_test.cpp
    tests/commerce/payment_session_account_test.cpp
  DEPS orlume_ui_test_support orlume_analytics_testing
  DAEMON)

# The payment web view and its commands on the headless wiring.
orlume_test(orlume_payment_view_tests IN orlume_ui_tests
  SOURCES tests/commerce/payment_view_test.cpp
  DEPS orlume_ui_test_support)

# The money commands through the real probe against the stand-in daemon's request log.
orlume_test(orlume_commerce_probe_tests
  SOURCES tests/commerce/commerce_probe_test.cpp
  DEPS orlume_testing
  LABELS integration
  TIMEOUT 120
  PROBE DAEMON)

# The item shop and purchase history commands, the same way.
orlume_test(orlume_item_shop_probe_tests
  SOURCES tests/commerce/item_shop_probe_test.cpp
  DEPS orlume_testing
  LABELS integration
  TIMEOUT 120
  PROBE DAEMON)

# Replies the stand-in daemon never gives, from a scripted daemon on a real socket.
orlume_test(orlume_item_shop_reply_tests IN orlume_ui_tests
  SOURCES tests/commerce/item_shop_reply_test.cpp
  DEPS orlume_ui_native orlume_testing
  TIMEOUT 120)

# The item shop in the real window: a bundle bought with sparks, end to end against the stand-in daemon.
orlume_ui_window_test("item shop: a bundle bought with sparks lowers the balance, its items are owned, the next bundle's price leaves them out"
  240 tests/program/shop_xvfb_test.sh)

orlume_ui_website_test(
  "payment view: a sparks pack credited and a paid game owned, bought through the stand-in checkout page over the main page, which has no bridge; Cancel there leaves the order expired"
  tests/commerce/payment_xvfb_test.sh)
