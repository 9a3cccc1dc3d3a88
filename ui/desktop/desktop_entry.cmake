# The installed application is known to the desktop, as links clicked in a browser need: a desktop
# entry that takes the link scheme, and the icon (the one its windows show, kept with the page's
# public files) in the prefix's share folder. The entry names the program by its installed path,
# known only when installing (`cmake --install --prefix`), so it is written then.
set(ORLUME_DESKTOP_ID "games.orlume.desktop")
install(FILES ${CMAKE_SOURCE_DIR}/frontend/public/orlume-games.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME ${ORLUME_DESKTOP_ID}.svg)
install(CODE "
  set(ORLUME_DESKTOP_ID \"${ORLUME_DESKTOP_ID}\")
  set(ORLUME_PROGRAM_IN_PREFIX \"${ORLUME_BUNDLE}/Contents/MacOS/Orlume\")
  set(ORLUME_LINK_SCHEME \"orlume-desktop\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/write_desktop_entry.cmake\")")
