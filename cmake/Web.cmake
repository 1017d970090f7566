# The browser build, configured with emcmake (scripts/web): the program for a web page, its data
# files made by the native generators of a native build, which this build cannot run itself.
set(KALVERA_TOOLS "" CACHE FILEPATH
    "KalveraTools.cmake of a native build whose target kalvera_tools is built")
if(NOT EXISTS "${KALVERA_TOOLS}")
  message(FATAL_ERROR "The browser build runs the native generators: pass "
                      "-DKALVERA_TOOLS=<native build>/KalveraTools.cmake (scripts/web does)")
endif()
include(${KALVERA_TOOLS})

# Where the page goes: the HTML, its script, the program and its data package.
set(KALVERA_WEB_OUT ${CMAKE_BINARY_DIR}/page CACHE PATH "The folder the page is built into")
# The program's directory as it is packed into the page (the data files only).
set(KALVERA_OUT_DIR ${CMAKE_BINARY_DIR}/kalvera)

# Packages the browser has no build of are found in cmake/web (their own answers in src/).
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/web)
