# The HTTP client over libcurl and its failure mapping. A library apart from orlume_core, so that only
# the modules that talk HTTP (analytics, crash reports, the updater) link libcurl.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)

orlume_library(orlume_http
  SOURCES
    src/http/client.cpp
    src/http/failure.cpp
  DEPS orlume_core PkgConfig::CURL)

orlume_test(orlume_http_tests
  SOURCES
    tests/http/client_test.cpp
    tests/http/curl_failure_test.cpp
  DEPS orlume_http orlume_testing)
target_include_directories(orlume_http_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src/http)
