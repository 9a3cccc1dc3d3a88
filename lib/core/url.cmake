# WHATWG URL parsing and serialisation, and form-urlencoded reading and writing.
orlume_library(orlume_url
  SOURCES
    src/url/error.cpp
    src/url/form_urlencoded.cpp
    src/url/host_parser.cpp
    src/url/ipv4.cpp
    src/url/ipv6.cpp
    src/url/origin.cpp
    src/url/parser.cpp
    src/url/parser_authority.cpp
    src/url/parser_file.cpp
    src/url/parser_path.cpp
    src/url/path.cpp
    src/url/scheme.cpp
    src/url/url.cpp
    src/url/utf8.cpp
  DEPS orlume_core)

orlume_test(orlume_url_tests
  SOURCES
    tests/url/url_rules_test.cpp
    tests/url/host_test.cpp
    tests/url/form_urlencoded_test.cpp
    tests/url/node_corpus_test.cpp
  DEPS orlume_url orlume_json)
target_compile_definitions(orlume_url_tests PRIVATE ORLUME_URL_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/url")
