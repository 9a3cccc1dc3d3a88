# Links: deep links delivered to the page, their destinations, and the website's pages opened outside.
orlume_ui_domain(links
  SOURCES
    src/native/links/commands.cpp
    src/native/links/delivery.cpp
    src/native/links/destination_address.cpp
    src/native/links/destination_query.cpp
    src/native/links/present.cpp
    src/native/links/website_commands.cpp
  DEPS orlume_link orlume_assistant
  DOMAINS private_versions)

# The links' destinations: a program of the links library alone, without the application's wiring.
orlume_test(orlume_links_tests
  SOURCES tests/links/destination_address_test.cpp tests/links/destination_query_test.cpp
  DEPS orlume_ui_links)
