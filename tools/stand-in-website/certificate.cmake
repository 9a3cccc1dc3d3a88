# The stand-in website's self-signed certificate for "localhost", made once per build folder at
# configure time, and a header holding it for a demo build, which trusts it for that one host.
# Sets ORLUME_STAND_IN_WEBSITE_DIR and _PORT; a target links orlume_stand_in_website_origin to
# build against the header (and with ORLUME_STAND_IN_WEBSITE defined).
set(ORLUME_STAND_IN_WEBSITE_DIR ${CMAKE_BINARY_DIR}/stand-in-website)
set(ORLUME_STAND_IN_WEBSITE_PORT 47443)
if(NOT EXISTS ${ORLUME_STAND_IN_WEBSITE_DIR}/cert.pem)
  file(MAKE_DIRECTORY ${ORLUME_STAND_IN_WEBSITE_DIR})
  execute_process(
    COMMAND openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 3650
            -subj /CN=localhost -addext subjectAltName=DNS:localhost
            -keyout ${ORLUME_STAND_IN_WEBSITE_DIR}/key.pem -out ${ORLUME_STAND_IN_WEBSITE_DIR}/cert.pem
    RESULT_VARIABLE made OUTPUT_QUIET ERROR_QUIET)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "openssl could not make the stand-in website's certificate")
  endif()
endif()
file(READ ${ORLUME_STAND_IN_WEBSITE_DIR}/cert.pem ORLUME_STAND_IN_WEBSITE_CERTIFICATE)
set(ORLUME_STAND_IN_WEBSITE_HEADER_DIR ${ORLUME_STAND_IN_WEBSITE_DIR}/include)
configure_file(${CMAKE_CURRENT_LIST_DIR}/stand_in_website.hpp.in
               ${ORLUME_STAND_IN_WEBSITE_HEADER_DIR}/orlume/stand_in_website.hpp @ONLY)
add_library(orlume_stand_in_website_origin INTERFACE)
target_compile_definitions(orlume_stand_in_website_origin INTERFACE ORLUME_STAND_IN_WEBSITE)
target_include_directories(orlume_stand_in_website_origin INTERFACE ${ORLUME_STAND_IN_WEBSITE_HEADER_DIR})
