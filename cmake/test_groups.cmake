# Registers the tests of a program that several test groups share (orlume_test_program), run after
# each build of it:
#   cmake -D TEST_EXECUTABLE=... -D GROUPS_FILE=... -D CTEST_FILE=... -D WORKING_DIRECTORY=...
#         -D ADD_TESTS_SCRIPT=<CMake's GoogleTestAddTests.cmake> -P test_groups.cmake
# The program lists its tests with the source file of each; a test belongs to the group that names
# that file. The tests of each set of properties are then registered by CMake's own discovery, given
# their names as its filter, so every name and command is the one a program of its own would give.
# A test in no group's file, or a name listed twice, stops the build.
cmake_minimum_required(VERSION 3.25)

include("${GROUPS_FILE}")
set(listing "${CTEST_FILE}.json")
execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests "--gtest_output=json:${listing}"
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  TIMEOUT 60
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} could not list its tests (${result}):\n${output}")
endif()
file(READ "${listing}" json)
file(REMOVE "${listing}")

# The group whose source file is <file>: gtest gives the path the compiler was given, absolute or
# relative to where it ran, so a group's file matches by its ending.
function(group_of file out)
  string(REGEX REPLACE "^(\\.\\./|\\./|/)+" "" tail "${file}")
  string(LENGTH "/${tail}" tail_length)
  foreach(group IN LISTS groups)
    foreach(source IN LISTS ${group}_sources)
      string(LENGTH "${source}" length)
      math(EXPR start "${length} - ${tail_length}")
      if(start GREATER_EQUAL 0)
        string(SUBSTRING "${source}" ${start} -1 ending)
        if(ending STREQUAL "/${tail}")
          set(${out} ${group} PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Each set of properties (a list) gets an index, and its tests' names.
set(property_sets "")
set(seen "")
string(JSON suite_count LENGTH "${json}" testsuites)
math(EXPR last_suite "${suite_count} - 1")
foreach(i RANGE ${last_suite})
  string(JSON suite GET "${json}" testsuites ${i} name)
  string(JSON test_count LENGTH "${json}" testsuites ${i} testsuite)
  math(EXPR last_test "${test_count} - 1")
  foreach(j RANGE ${last_test})
    string(JSON test GET "${json}" testsuites ${i} testsuite ${j} name)
    string(JSON file GET "${json}" testsuites ${i} testsuite ${j} file)
    set(name "${suite}.${test}")
    if(name IN_LIST seen)
      message(FATAL_ERROR "${TEST_EXECUTABLE} lists ${name} twice: two groups name a test alike")
    endif()
    list(APPEND seen "${name}")
    string(MD5 file_key "${file}")
    if(NOT DEFINED group_${file_key})
      group_of("${file}" group_${file_key})
    endif()
    set(group "${group_${file_key}}")
    if(NOT group)
      message(FATAL_ERROR "${name} is defined in ${file}, which no test group of ${TEST_EXECUTABLE} names")
    endif()
    string(MD5 key "${${group}_properties}")
    if(NOT key IN_LIST property_sets)
      list(APPEND property_sets ${key})
      set(properties_${key} "${${group}_properties}")
      set(filter_${key} "")
    endif()
    string(APPEND filter_${key} ":${name}")
  endforeach()
endforeach()

file(WRITE "${CTEST_FILE}" "")
foreach(key IN LISTS property_sets)
  string(SUBSTRING "${filter_${key}}" 1 -1 filter)
  execute_process(
    COMMAND "${CMAKE_COMMAND}"
            -D "TEST_EXECUTABLE=${TEST_EXECUTABLE}"
            -D "TEST_WORKING_DIR=${WORKING_DIRECTORY}"
            -D "TEST_PROPERTIES=${properties_${key}}"
            -D "TEST_FILTER=${filter}"
            -D "TEST_LIST=tests_${key}"
            -D "CTEST_FILE=${CTEST_FILE}.${key}"
            -D "TEST_DISCOVERY_TIMEOUT=60"
            -P "${ADD_TESTS_SCRIPT}"
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "registering the tests of ${TEST_EXECUTABLE} failed")
  endif()
  file(READ "${CTEST_FILE}.${key}" part)
  file(REMOVE "${CTEST_FILE}.${key}")
  file(APPEND "${CTEST_FILE}" "${part}")
endforeach()
