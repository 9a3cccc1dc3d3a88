# Every compile and link flag the project adds to a build type's own, in one place: the warnings,
# the sanitizers, and how the optimised programs are laid out. scripts/build picks the variant and
# its build type's optimisation and debug levels.

add_compile_options(-Wall -Wextra -Wpedantic -Wno-gnu-statement-expression -Wno-pedantic)
if(ORLUME_WERROR)
  add_compile_options(-Werror)
endif()
# GCC 12 misreads the inlined frame deletion of Asio coroutines as a mismatched delete.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-mismatched-new-delete>)
# Clang reports libstdc++ 12's own use of the deprecated std::get_temporary_buffer inside
# std::stable_sort as ours; GCC builds keep the warning.
add_compile_options($<$<CXX_COMPILER_ID:Clang>:-Wno-deprecated-declarations>)

if(ORLUME_SANITIZE)
  # vptr is off: WebKit's JavaScriptCore is built without RTTI, and its objects reach the inline
  # shared_ptr code of our instrumented binary, where the check reports them as having no vptr.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=vptr)
  # Position-dependent test programs carry no run-time relocations: a sixth smaller on disk.
  add_link_options(-no-pie)
endif()

# The sanitizer variants link about a hundred large test programs; LLVM's linker does that at about
# a quarter of the default linker's CPU.
find_program(ORLUME_LLD ld.lld)
if(ORLUME_LLD AND (ORLUME_SANITIZE OR CMAKE_CXX_FLAGS MATCHES "-fsanitize"))
  add_link_options(-fuse-ld=lld)
endif()

# An optimised build without sanitizers (the plain variant, a release) keeps only the code and data
# its programs reach, and folds functions that compiled to the same bytes, which the record kit's
# per-type routines and the templates around Asio often do. The safe folding leaves alone every
# function whose address is taken, so no two functions compare equal that did not before.
# The gold linker does that folding, and links faster than the default one.
option(ORLUME_SECTION_GC "Drop unreached code and fold identical functions in optimised builds" ON)
if(ORLUME_SECTION_GC AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$"
   AND NOT ORLUME_SANITIZE AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(-fuse-ld=gold -Wl,--gc-sections -Wl,--icf=safe)
endif()

# Static libraries are thin: an archive names its objects in the build folder instead of holding a
# copy of them, which spares a variant's folder about a seventh of its size on disk. They are only
# ever linked inside the build folder that made them; nothing installs one.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qc --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> q --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
