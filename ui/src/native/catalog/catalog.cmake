# The store: the catalogue, game details and the game page.
orlume_ui_domain(catalog
  SOURCES
    src/native/catalog/catalogue_commands.cpp
    src/native/catalog/game_detail_commands.cpp
    src/native/catalog/game_page_commands.cpp
  DEPS orlume_catalog orlume_mods orlume_analytics
  DOMAINS telemetry)

# The store's commands through the real probe against the stand-in daemon's demo catalogue.
orlume_test(orlume_catalog_command_tests
  SOURCES tests/catalog/catalog_commands_test.cpp
  DEPS orlume_testing
  TIMEOUT 120
  PROBE DAEMON)

# The store's commands in one application: what each answers when the daemon fails it, and the
# game page's saves and likes reaching a loopback analytics endpoint.
orlume_test(orlume_catalog_app_tests IN orlume_ui_tests
  SOURCES
    tests/catalog/failure_texts_test.cpp
    tests/catalog/game_page_analytics_test.cpp
    tests/commerce/checkout_analytics_test.cpp
  DEPS orlume_ui_test_support orlume_analytics_testing
  LABELS integration
  TIMEOUT 120
  DAEMON)

# Five artwork calls at once in one application, against a daemon that holds its replies until
# told and one that never answers (two 12 s deadlines in a row, so it runs apart from the quick suite).
orlume_test(orlume_catalog_artwork_tests IN orlume_ui_tests
  SOURCES tests/catalog/artwork_permits_test.cpp
  DEPS orlume_ui_test_support orlume_testing
  LABELS slow
  TIMEOUT 120
  DAEMON)
