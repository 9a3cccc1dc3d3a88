# The desktop's notifications' texts.
orlume_ui_domain(integration
  SOURCES src/native/integration/notification_text.cpp)
