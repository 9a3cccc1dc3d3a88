# Secrets, process settings and the async kit (Asio coroutines, deadlines, mutex, semaphore,
# bounded queue, supervised tasks, runtime).
target_sources(orlume_core PRIVATE
  src/secret.cpp
  src/process.cpp
  src/async/errors.cpp
  src/async/wait_list.cpp
  src/async/semaphore.cpp
  src/async/spawn.cpp
  src/async/runtime.cpp)

# The Asio headers are heavy: compile them once for the library and reuse that for the tests.
option(ORLUME_ASYNC_PCH "Precompile the Asio headers of the async kit" ON)
if(ORLUME_ASYNC_PCH)
  orlume_precompile_headers(orlume_core PRIVATE
    "$<$<COMPILE_LANGUAGE:CXX>:${CMAKE_CURRENT_SOURCE_DIR}/include/orlume/core/async/asio.hpp>")
endif()

orlume_test(orlume_async_tests
  SOURCES
    tests/async/deadline_test.cpp
    tests/async/mutex_test.cpp
    tests/async/semaphore_test.cpp
    tests/async/bounded_queue_test.cpp
    tests/async/spawn_test.cpp
    tests/async/runtime_test.cpp
    tests/async/process_test.cpp
    tests/secret_test.cpp
  DEPS orlume_core orlume_testing
  LABELS concurrency)
if(ORLUME_ASYNC_PCH)
  orlume_precompile_headers(orlume_async_tests REUSE_FROM orlume_core)
endif()

# The Secret's JSON codec lives with the record kit, which this folder may include after us:
# decide once the whole folder is read.
function(orlume_add_secret_json_tests)
  if(TARGET orlume_json)
    orlume_test(orlume_secret_json_tests
      SOURCES tests/json_secret_test.cpp
      DEPS orlume_json orlume_released_memory)
  endif()
endfunction()
cmake_language(DEFER CALL orlume_add_secret_json_tests)
