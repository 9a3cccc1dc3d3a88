# The stand-in website's self-signed certificate for "localhost", made once per build folder at
# configure time, and a header holding it for a demo build, which trusts it for that one host.
# Sets ORLUME_STAND_IN_WEBSITE_DIR, _PORT and _HEADER_DIR (the header demo_website/demo.cpp reads).
set(ORLUME_STAND_IN_WEBSITE_DIR ${CMAKE_BINARY_DIR}/stand-in-website)
# The port is the build folder's own (40000 to 59999), so builds side by side on one machine never
# serve on the same port by default; a test run takes one of its own and passes it on
# (ORLUME_STAND_IN_WEBSITE_PORT).
string(MD5 orlume_build_folder_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${orlume_build_folder_hash}" 0 4 orlume_build_folder_hash)
math(EXPR ORLUME_STAND_IN_WEBSITE_PORT "0x${orlume_build_folder_hash} % 20000 + 40000")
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
