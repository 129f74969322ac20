# The browser build's programs. flume.js runs under node as the command line does on the desktop
# (the headless runner, --autoplay, --script, reading the host's files); page/ is what a browser
# opens: index.html, its script, the game's script, wasm and data (the content and the font).
target_link_options(flume PRIVATE ${FLUME_NODE_LINK_OPTIONS})

set(page_dir ${CMAKE_BINARY_DIR}/page)
set(page_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
add_executable(flume_page ${CMAKE_SOURCE_DIR}/src/app/host/main.cpp)
target_link_libraries(flume_page PRIVATE app)
target_compile_definitions(flume_page PRIVATE FLUME_VERSION="${PROJECT_VERSION}")
set_target_properties(flume_page PROPERTIES OUTPUT_NAME flume RUNTIME_OUTPUT_DIRECTORY ${page_dir})
target_link_options(flume_page PRIVATE
  -sENVIRONMENT=web
  # The page asks the game through these (src/app/browser/PageQueries.cpp).
  "-sEXPORTED_FUNCTIONS=[_main,_flume_control_rect,_flume_ad_close_rect,_flume_active_scene,_flume_axis,_flume_frame_times,_flume_frame_count,_flume_pref_int]"
  "-sEXPORTED_RUNTIME_METHODS=[ccall,cwrap]"
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/flume-prejs.js"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/flume-library.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${page_font}@/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET flume_page APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/flume-prejs.js ${CMAKE_SOURCE_DIR}/web/flume-library.js)

# The page's own files beside the game's.
set(page_files index.html flume-page.js flume.webmanifest)
set(page_copies)
foreach(f ${page_files})
  add_custom_command(OUTPUT ${page_dir}/${f} COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${f} ${page_dir}/${f}
                     DEPENDS ${CMAKE_SOURCE_DIR}/web/${f})
  list(APPEND page_copies ${page_dir}/${f})
endforeach()
add_custom_target(web_page ALL DEPENDS ${page_copies} flume_page)
