# orlume_demo_website: whether this build points at the stand-in website, chosen by the one source
# file it compiles. A demo build also makes the website's certificate and the header naming it.
add_library(orlume_demo_website STATIC)
target_include_directories(orlume_demo_website PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
if(ORLUME_STAND_IN_WEBSITE)
  include(${CMAKE_CURRENT_LIST_DIR}/../certificate.cmake)
  target_sources(orlume_demo_website PRIVATE ${CMAKE_CURRENT_LIST_DIR}/demo.cpp)
  target_include_directories(orlume_demo_website PRIVATE ${ORLUME_STAND_IN_WEBSITE_HEADER_DIR})
else()
  target_sources(orlume_demo_website PRIVATE ${CMAKE_CURRENT_LIST_DIR}/none.cpp)
endif()

# A demo build trusts the stand-in website's certificate and sends its services to loopback: it is
# never installed. This rule comes before every other, so nothing is copied; the desktop entry test
# installs one into a private prefix and says so.
if(ORLUME_STAND_IN_WEBSITE)
  install(CODE [[
    if(NOT "$ENV{ORLUME_INSTALL_DEMO_BUILD}" STREQUAL "1")
      message(FATAL_ERROR "This is a demo build (ORLUME_STAND_IN_WEBSITE=ON), which points at the loopback stand-in website; it is not installed. Configure a build without it to install.")
    endif()]])
endif()
