# The record kit: JSON value, parser, writer, record descriptions and the record table.
orlume_library(orlume_json
  SOURCES
    src/json/value.cpp
    src/json/document_arena.cpp
    src/json/parse.cpp
    src/json/write.cpp
    src/json/number.cpp
    src/json/read_error.cpp
    src/json/variant_choice.cpp
    src/json/record_walk.cpp
    src/json/registry.cpp
    src/json/shape.cpp
  DEPS orlume_core Boost::json)

orlume_test(orlume_json_tests
  SOURCES
    tests/json/parse_test.cpp
    tests/json/ownership_test.cpp
    tests/json/write_test.cpp
    tests/json/leaf_test.cpp
    tests/json/record_test.cpp
    tests/json/enum_test.cpp
    tests/json/union_test.cpp
    tests/json/registry_test.cpp
    tests/json/shape_test.cpp
  DEPS orlume_json)
