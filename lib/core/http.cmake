# The HTTP client over libcurl and its failure mapping. A library apart from orlume_core, so that only
# the modules that talk HTTP (analytics, crash reports, the updater) link libcurl.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)

orlume_library(orlume_http
  SOURCES
    src/http/client.cpp
    src/http/failure.cpp
  DEPS orlume_core PkgConfig::CURL)

# A real loopback HTTP server for the tests of every module that talks HTTP.
add_library(orlume_http_testing STATIC tests/support/loopback_http.cpp)
target_include_directories(orlume_http_testing PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/tests/support)
target_link_libraries(orlume_http_testing PUBLIC Threads::Threads)

orlume_test(orlume_http_tests
  SOURCES
    tests/http/client_test.cpp
    tests/http/curl_failure_test.cpp
  DEPS orlume_http orlume_http_testing)
target_include_directories(orlume_http_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src/http)
