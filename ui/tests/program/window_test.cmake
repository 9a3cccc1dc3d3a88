# Real-window tests of the program, each on an Xvfb screen of its own with a private session bus.
# The tray talks to a session bus; without one the indicator library gives up mid-run.
set(orlume_ui_session ${ORLUME_DBUS_RUN_SESSION} --)
# GTK and WebKit keep caches for the whole process, which LeakSanitizer would report.
set(orlume_ui_xvfb_env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1" "GDK_BACKEND=x11" "NO_AT_BRIDGE=1")

# orlume_ui_window_test(NAME TIMEOUT SCRIPT [ARGS...]): the script run on its screen, given the program
# and then ARGS.
function(orlume_ui_window_test name timeout script)
  add_test(NAME "${name}"
           COMMAND ${orlume_ui_session} ${ORLUME_XVFB_RUN} -a -s "-screen 0 1600x1000x24" bash
                   ${CMAKE_CURRENT_SOURCE_DIR}/${script} $<TARGET_FILE:Orlume> ${ARGN})
  # The program, its web processes, the daemon and the X server keep about two cores busy: counted
  # so, a parallel run starts fewer of them at once and none starves past its time limit.
  set_tests_properties("${name}" PROPERTIES LABELS "xvfb" TIMEOUT ${timeout} ENVIRONMENT "${orlume_ui_xvfb_env}"
                                            PROCESSORS 2)
endfunction()

# orlume_ui_website_test(NAME SCRIPT [ARGS...]): a window test against the stand-in website, in a demo
# build only. The script gets the program, the website, its certificate and key, then ARGS; it
# serves the website on a port of its own (website_args.sh).
function(orlume_ui_website_test name script)
  if(NOT ORLUME_STAND_IN_WEBSITE)
    return()
  endif()
  orlume_ui_window_test("${name}" 240 ${script}
    $<TARGET_FILE:orlume-stand-in-website> ${ORLUME_STAND_IN_WEBSITE_DIR}/cert.pem
    ${ORLUME_STAND_IN_WEBSITE_DIR}/key.pem ${ARGN})
endfunction()

# Closes go through an X client message, as a window manager's close button sends it.
add_executable(orlume-x-close-request ${CMAKE_CURRENT_LIST_DIR}/x_close_request.cpp)
target_link_libraries(orlume-x-close-request PRIVATE X11::X11)
