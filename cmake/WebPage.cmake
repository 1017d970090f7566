# The page (browser build, from src/app): index.html, kalvera.js and kalvera.wasm (the program),
# kalvera-data.js and kalvera.data (the data files, unpacked into /kalvera-data at load).
add_executable(kalvera kalvera_web_main.cpp)
target_link_libraries(kalvera PRIVATE app platform_web_host)
set_target_properties(kalvera PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KALVERA_WEB_OUT} SUFFIX ".js")

# The data files are packed apart from the program, so a changed data file needs no new link.
# The packer runs on every build: which files there are is known only once they are made.
set(packer ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
if(NOT EXISTS ${packer})
  set(packer /usr/share/emscripten/tools/file_packager.py)
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_target(kalvera_web_data ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KALVERA_WEB_OUT}
  COMMAND ${Python3_EXECUTABLE} ${packer} ${KALVERA_WEB_OUT}/kalvera.data
          --preload ${KALVERA_OUT_DIR}@/kalvera-data --js-output=${KALVERA_WEB_OUT}/kalvera-data.js
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KALVERA_WEB_PAGE_FILES} ${KALVERA_WEB_OUT}
  COMMENT "Packing the data files for the page"
  VERBATIM)
add_custom_target(kalvera_web_page ALL DEPENDS kalvera kalvera_web_data)
