# The tools tests run with: Xvfb, a private session bus, Node (which watches the page through
# WebKit's inspector and runs the front end's scripts) and the X11 headers (a test client sends
# close requests). scripts/setup installs every one of them, so a missing one is a fault of the
# installation: configuring stops and names the package, rather than leaving tests out unnoticed.

function(orlume_require_program variable program package)
  find_program(${variable} ${program})
  if(NOT ${variable})
    message(FATAL_ERROR "${program} was not found: install the Debian package ${package} (scripts/setup does)")
  endif()
endfunction()

orlume_require_program(ORLUME_XVFB Xvfb xvfb)
orlume_require_program(ORLUME_DBUS_RUN_SESSION dbus-run-session dbus-daemon)
# Its bus daemon keeps the services it starts off the test's output (scripts/session-bus-daemon).
set(ORLUME_DBUS_RUN_SESSION ${ORLUME_DBUS_RUN_SESSION} --dbus-daemon=${PROJECT_SOURCE_DIR}/scripts/session-bus-daemon)
orlume_require_program(ORLUME_NODE node nodejs)
find_package(X11)
if(NOT X11_FOUND)
  message(FATAL_ERROR "the X11 headers were not found: install the Debian package libx11-dev (scripts/setup does)")
endif()

# Window tests run side by side, each on a screen of its own: our xvfb-run lets Xvfb pick a free
# display number, where Debian's can hand two tests the same one.
set(ORLUME_XVFB_RUN ${PROJECT_SOURCE_DIR}/scripts/xvfb-run)
