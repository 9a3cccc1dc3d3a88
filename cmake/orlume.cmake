# orlume_library(NAME <target> [SOURCES ...] [DEPS ...])
# A module library: public headers under include/, sources under src/.
function(orlume_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# orlume_test(<name> SOURCES ... DEPS ... [DAEMON] [PROBE] [RUNS programs...] [LABELS ...] [TIMEOUT seconds]
#             [IN <program>])
# A group of GoogleTest sources; each of its tests is registered with CTest under the group's time
# limit and labels. DAEMON and PROBE: its tests start the stand-in daemon or orlume-probe, and RUNS
# names other programs they start; each is built before the tests. Without IN the group is a program
# of its own, <name>; with IN it joins a program made by orlume_test_program.
function(orlume_test name)
  cmake_parse_arguments(ARG "DAEMON;PROBE" "TIMEOUT;IN" "SOURCES;DEPS;LABELS;RUNS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  set(properties TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}")
  if(ARG_IN)
    set(target ${ARG_IN})
    target_sources(${target} PRIVATE ${ARG_SOURCES})
    # The group's sources compile as one batch, as they would in a program of their own.
    set_source_files_properties(${ARG_SOURCES} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${name})
    set(sources "")
    foreach(source IN LISTS ARG_SOURCES)
      cmake_path(ABSOLUTE_PATH source NORMALIZE)
      list(APPEND sources ${source})
    endforeach()
    set_property(TARGET ${target} APPEND PROPERTY ORLUME_TEST_GROUPS ${name})
    set_property(TARGET ${target} PROPERTY ORLUME_TEST_GROUP_SOURCES_${name} ${sources})
    set_property(TARGET ${target} PROPERTY ORLUME_TEST_GROUP_PROPERTIES_${name} ${properties})
  else()
    set(target ${name})
    orlume_test_executable(${target})
    target_sources(${target} PRIVATE ${ARG_SOURCES})
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  set(programs ${ARG_RUNS})
  if(ARG_DAEMON)
    list(APPEND programs orlume-desktop-daemon)
  endif()
  if(ARG_PROBE)
    list(APPEND programs orlume-probe)
  endif()
  if(programs)
    add_dependencies(${target} ${programs})
  endif()
endfunction()

# orlume_test_program(<program> [DEPS ...])
# A GoogleTest program that test groups join (orlume_test ... IN <program>), from any folder, for
# groups that link something large: linking the whole application costs far more than compiling a
# group's sources, so such groups share one link. Each test is still registered with CTest on its
# own, after each build, under the properties of the group whose source file defines it
# (cmake/test_groups.cmake, from the groups' file written once every folder has been read).
function(orlume_test_program target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  orlume_test_executable(${target})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set_target_properties(${target} PROPERTIES ORLUME_TEST_GROUPS_FILE "${base}_groups.cmake")
  # The file changes only when a group does, and the program relinks then, so its tests are
  # registered anew.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${base}_groups.cmake")
  add_custom_command(
    TARGET ${target} POST_BUILD
    BYPRODUCTS "${base}_tests.cmake"
    COMMAND "${CMAKE_COMMAND}"
            -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
            -D "GROUPS_FILE=${base}_groups.cmake"
            -D "CTEST_FILE=${base}_tests.cmake"
            -D "WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}"
            -D "ADD_TESTS_SCRIPT=${_GOOGLETEST_DISCOVER_TESTS_SCRIPT}"
            -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/test_groups.cmake"
    VERBATIM)
  file(WRITE "${base}_include.cmake"
    "if(EXISTS \"${base}_tests.cmake\")\n"
    "  include(\"${base}_tests.cmake\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
  # EVAL: a deferred call's arguments are otherwise read when it runs, where ${target} is not set.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL orlume_write_test_groups [[${target}]])")
endfunction()

function(orlume_test_executable target)
  add_executable(${target})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE ORLUME_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ORLUME_BINARY_DIR="${CMAKE_BINARY_DIR}")
endfunction()

# Each group of <program>: its name, its sources and its tests' properties, as CMake code.
function(orlume_write_test_groups target)
  get_property(groups TARGET ${target} PROPERTY ORLUME_TEST_GROUPS)
  set(script "")
  foreach(group IN LISTS groups)
    get_property(sources TARGET ${target} PROPERTY ORLUME_TEST_GROUP_SOURCES_${group})
    get_property(properties TARGET ${target} PROPERTY ORLUME_TEST_GROUP_PROPERTIES_${group})
    string(APPEND script "list(APPEND groups [[${group}]])\n"
                         "set([[${group}_sources]] [[${sources}]])\n"
                         "set([[${group}_properties]] [[${properties}]])\n")
  endforeach()
  get_target_property(file ${target} ORLUME_TEST_GROUPS_FILE)
  file(CONFIGURE OUTPUT "${file}" CONTENT "${script}" @ONLY)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/test_tools.cmake)

# orlume_programs_target(<name> [EXCEPT folder...])
# A target that builds every program (each executable outside the tests folder: the application,
# the daemon, the probe, the benchmarks and the helpers beside them) and the libraries they need, but
# no test program; EXCEPT leaves out the programs of the folders named (relative to the source root).
# Call it once every folder has been added.
function(orlume_programs_target name)
  cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
  list(TRANSFORM ARG_EXCEPT PREPEND "${CMAKE_SOURCE_DIR}/")
  add_custom_target(${name})
  set(folders ${CMAKE_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    if(folder IN_LIST ARG_EXCEPT)
      continue()
    endif()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      get_target_property(output ${target} RUNTIME_OUTPUT_DIRECTORY)
      if(type STREQUAL "EXECUTABLE" AND NOT output STREQUAL "${CMAKE_BINARY_DIR}/tests")
        add_dependencies(${name} ${target})
      endif()
    endforeach()
  endwhile()
endfunction()

# orlume_precompile_headers(<target> <target_precompile_headers arguments>...)
# A precompiled header, in clang builds (the sanitizer variants, where the unoptimised compiles spend
# most of their time reading headers); GCC's are several times larger and save little at -O2. It is
# made without clang's time stamp: one made again from the same text is the same file, so the
# compiler cache keeps it and the compiles that use it (scripts/build sets the cache's sloppiness to
# match). A target whose header another reuses is marked ORLUME_PCH_REUSED: its compile flags must
# stay those of the targets that reuse it.
function(orlume_precompile_headers target)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  target_precompile_headers(${target} ${ARGN})
  cmake_parse_arguments(ARG "" "REUSE_FROM" "" ${ARGN})
  if(ARG_REUSE_FROM)
    set_property(TARGET ${ARG_REUSE_FROM} PROPERTY ORLUME_PCH_REUSED TRUE)
  endif()
  target_compile_options(${target} PRIVATE SHELL:-Xclang -fno-pch-timestamp)
endfunction()
