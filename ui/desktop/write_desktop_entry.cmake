# Run while installing: writes the desktop entry for the program under the install prefix, then
# refreshes the folder's scheme-handler cache as a package's install script would.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)

# The program is also reachable as bin/orlume-games: a path with no space, which simple openers (the
# generic xdg-open takes the Exec line's first word) read right. The program finds its bundle through
# its resolved path, so the link changes nothing for it.
set(launcher "${prefix}/bin/orlume-games")
if(launcher MATCHES "[\n\r]")
  message(FATAL_ERROR "an install prefix holding a line break cannot be named in a desktop entry")
endif()
file(MAKE_DIRECTORY "$ENV{DESTDIR}${prefix}/bin")
file(REMOVE "$ENV{DESTDIR}${launcher}")
file(CREATE_LINK "../${ORLUME_PROGRAM_IN_PREFIX}" "$ENV{DESTDIR}${launcher}" SYMBOLIC)
message(STATUS "Installing: $ENV{DESTDIR}${launcher}")

# Exec quoting, only where a reserved character asks for it: inside the quotes a backslash escapes
# " ` $ and itself; "%" doubles so no field code starts; then the string value's own escaping doubles
# every backslash once more.
set(program "${launcher}")
string(REPLACE "%" "%%" program "${program}")
if(program MATCHES "[] \t\"'\\><~|&;$*?#()`[]")
  string(REPLACE "\\" "\\\\" program "${program}")
  foreach(special "\"" "`" "$")
    string(REPLACE "${special}" "\\${special}" program "${program}")
  endforeach()
  set(program "\"${program}\"")
  string(REPLACE "\\" "\\\\" program "${program}")
endif()

set(folder "$ENV{DESTDIR}${prefix}/share/applications")
set(entry "${folder}/${ORLUME_DESKTOP_ID}.desktop")
message(STATUS "Installing: ${entry}")
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${entry}" "[Desktop Entry]
Type=Application
Name=Orlume Games
Comment=Play, buy and talk about games
Icon=${ORLUME_DESKTOP_ID}
Exec=${program} %u
Terminal=false
Categories=Game;
MimeType=x-scheme-handler/${ORLUME_LINK_SCHEME};
StartupWMClass=Orlume
")

find_program(update_desktop_database update-desktop-database)
if(update_desktop_database AND "$ENV{DESTDIR}" STREQUAL "")
  execute_process(COMMAND "${update_desktop_database}" -q "${folder}")
endif()
