# The browser build's zlib (find_package(ZLIB) there): Emscripten's own would be downloaded at
# build time, so the program's few calls are answered by src/platform/web_host/zlib.
set(ZLIB_FOUND TRUE)
if(NOT TARGET ZLIB::ZLIB)
  add_library(ZLIB::ZLIB INTERFACE IMPORTED GLOBAL)
  set_target_properties(ZLIB::ZLIB PROPERTIES INTERFACE_LINK_LIBRARIES platform_web_zlib)
endif()
