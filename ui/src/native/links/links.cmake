# Links: deep links delivered to the page, their destinations, and the website's pages opened outside.
orlume_ui_domain(links
  SOURCES
    src/native/links/commands.cpp
    src/native/links/delivery.cpp
    src/native/links/destination_address.cpp
    src/native/links/destination_query.cpp
    src/native/links/website_commands.cpp
  DEPS orlume_link orlume_assistant)
