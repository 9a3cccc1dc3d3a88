# The application context: configuration, content security policy, capabilities and command
# authority, the asset table with its server, and the context thread. The asset table itself is
# generated from the front end's build output (orlume_ui_assets).
pkg_check_modules(BROTLIDEC REQUIRED IMPORTED_TARGET libbrotlidec)
pkg_check_modules(BROTLIENC REQUIRED IMPORTED_TARGET libbrotlienc)

set(context_dir ${CMAKE_CURRENT_SOURCE_DIR}/context)

orlume_library(orlume_ui_context
  SOURCES
    ${context_dir}/src/asset_server.cpp
    ${context_dir}/src/asset_table.cpp
    ${context_dir}/src/authority.cpp
    ${context_dir}/src/capabilities.cpp
    ${context_dir}/src/configuration.cpp
    ${context_dir}/src/content_security_policy.cpp
    ${context_dir}/src/content_type.cpp
    ${context_dir}/src/context.cpp
    ${context_dir}/src/context_thread.cpp
    ${context_dir}/src/patterns.cpp
    ${context_dir}/src/perfect_hash.cpp
  DEPS orlume_platform_app orlume_core orlume_json orlume_url orlume_demo_website PkgConfig::BROTLIDEC Threads::Threads)
target_include_directories(orlume_ui_context PUBLIC ${context_dir}/include)

# What the generator does to each file; the tests build small tables with it too.
add_library(orlume_ui_asset_builder STATIC
  ${context_dir}/generator/asset_builder.cpp
  ${context_dir}/generator/perfect_hash_builder.cpp)
target_include_directories(orlume_ui_asset_builder PUBLIC ${context_dir}/generator)
target_link_libraries(orlume_ui_asset_builder PUBLIC orlume_ui_context PkgConfig::BROTLIENC PkgConfig::SODIUM)

add_executable(orlume-asset-table ${context_dir}/generator/asset_table_gen.cpp)
target_link_libraries(orlume-asset-table PRIVATE orlume_ui_asset_builder)

# The front end, built into this build folder: any change under frontend/ rebuilds the table.
set(frontend_dir ${CMAKE_SOURCE_DIR}/frontend)
set(frontend_dist ${CMAKE_CURRENT_BINARY_DIR}/frontend-dist)
file(GLOB_RECURSE frontend_sources CONFIGURE_DEPENDS
  ${frontend_dir}/src/*
  ${frontend_dir}/public/*
  ${frontend_dir}/checkout-public/*)
add_custom_command(
  OUTPUT ${frontend_dist}.stamp
  COMMAND bash ${frontend_dir}/scripts/build-dist.sh ${frontend_dist}
  COMMAND ${CMAKE_COMMAND} -E touch ${frontend_dist}.stamp
  DEPENDS
    ${frontend_sources}
    ${frontend_dir}/index.html
    ${frontend_dir}/package.json
    ${frontend_dir}/package-lock.json
    ${frontend_dir}/tsconfig.json
    ${frontend_dir}/vite.config.ts
    ${frontend_dir}/vite.checkout.config.ts
    ${frontend_dir}/scripts/build-dist.sh
  WORKING_DIRECTORY ${frontend_dir}
  COMMENT "Building the front end into ${frontend_dist}"
  VERBATIM)
set(embedded_assets_source ${CMAKE_CURRENT_BINARY_DIR}/embedded_assets.cpp)
add_custom_command(
  OUTPUT ${embedded_assets_source}
  COMMAND orlume-asset-table ${frontend_dist} ${embedded_assets_source}
  DEPENDS ${frontend_dist}.stamp orlume-asset-table
  COMMENT "Generating the embedded asset table"
  VERBATIM)
add_library(orlume_ui_assets STATIC ${embedded_assets_source})
target_link_libraries(orlume_ui_assets PUBLIC orlume_ui_context)

orlume_test(orlume_ui_context_tests
  SOURCES
    ${context_dir}/tests/asset_server_test.cpp
    ${context_dir}/tests/asset_table_test.cpp
    ${context_dir}/tests/authority_test.cpp
    ${context_dir}/tests/configuration_test.cpp
    ${context_dir}/tests/context_thread_test.cpp
    ${context_dir}/tests/patterns_test.cpp
    ${context_dir}/tests/table_fixture.cpp
  DEPS orlume_ui_asset_builder)

orlume_test(orlume_ui_embedded_assets_tests
  SOURCES
    ${context_dir}/tests/embedded_asset_roles_test.cpp
    ${context_dir}/tests/embedded_assets_test.cpp
  DEPS orlume_ui_assets orlume_ui_asset_builder)
target_compile_definitions(orlume_ui_embedded_assets_tests PRIVATE ORLUME_FRONTEND_DIST="${frontend_dist}")
