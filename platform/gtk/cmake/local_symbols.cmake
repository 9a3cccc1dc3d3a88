include_guard(GLOBAL)
# WebKitGTK's and GModule's pkg-config entries link with -Wl,--export-dynamic, so that GModule may look
# up functions in the program itself (GtkBuilder's signal names). No program here does that; the
# flag would put every function of the program into its dynamic symbol table, which took a third of
# the stripped Orlume and kept every exported function from section garbage collection.
# The program's own frames in a crash report keep their addresses and the image's build id, from
# which the report's symbols are found.
function(orlume_keep_symbols_local imported_target)
  get_target_property(options ${imported_target} INTERFACE_LINK_OPTIONS)
  if(options)
    list(REMOVE_ITEM options "-Wl,--export-dynamic" "-rdynamic")
    set_target_properties(${imported_target} PROPERTIES INTERFACE_LINK_OPTIONS "${options}")
  endif()
endfunction()
