# An install is bundle-shaped, as on the product's other platform: the program in Contents/MacOS,
# the daemon in its nested helper bundle, the checkout surface page in Contents/Resources.

set(ORLUME_BUNDLE "Orlume Games.app")
install(TARGETS Orlume RUNTIME DESTINATION "${ORLUME_BUNDLE}/Contents/MacOS")
install(PROGRAMS $<TARGET_FILE:orlume-desktop-daemon>
        DESTINATION "${ORLUME_BUNDLE}/Contents/Helpers/Orlume Games Helper.app/Contents/MacOS")
install(DIRECTORY ${frontend_dist}/ DESTINATION "${ORLUME_BUNDLE}/Contents/Resources/checkout-frontend"
        FILES_MATCHING PATTERN "checkout*")
include(desktop/desktop_entry.cmake)
add_test(NAME "desktop entry: install into a prefix, the desktop's opener hands a link to the program"
         COMMAND ${orlume_ui_session} ${ORLUME_XVFB_RUN} -a -s "-screen 0 1600x1000x24" bash
                 ${CMAKE_CURRENT_SOURCE_DIR}/tests/program/desktop_entry_xvfb_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties("desktop entry: install into a prefix, the desktop's opener hands a link to the program"
                     PROPERTIES LABELS "xvfb" TIMEOUT 120 ENVIRONMENT "${orlume_ui_xvfb_env}")
