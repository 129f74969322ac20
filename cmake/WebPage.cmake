# The browser build's programs. flume.js runs under node as the command line does on the desktop
# (the headless runner, --autoplay, --script, reading the host's files); page/ is what a browser
# opens: index.html, its script, the game's script, wasm and data (the content and the font), the
# icons, the service worker, and a brotli and a gzip copy of each file that compresses.
target_link_options(flume PRIVATE ${FLUME_NODE_LINK_OPTIONS})

set(page_dir ${CMAKE_BINARY_DIR}/page)
find_program(FLUME_NODE node REQUIRED)
find_program(FLUME_PYFTSUBSET pyftsubset)
if(NOT FLUME_PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset (Debian's fonttools) is missing: run scripts/install-web-deps")
endif()
# The icons are drawn by the desktop build of the game (scripts/web/render-icons.mjs); make web
# builds it first.
set(FLUME_DESKTOP_GAME ${CMAKE_SOURCE_DIR}/build/flume CACHE FILEPATH "The desktop game that draws the page's icons")

# The font with only the glyphs the game can show (Latin letters, the punctuation and signs its
# texts use, as web/font-glyphs.txt lists them) and no hinting, which the game's rasteriser
# ignores: 15 KB of the whole font's 700.
set(font_source /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(page_font ${CMAKE_BINARY_DIR}/font/DejaVuSans-Bold.ttf)
set(page_glyphs_file ${CMAKE_SOURCE_DIR}/web/font-glyphs.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page_glyphs_file})
file(STRINGS ${page_glyphs_file} page_glyphs REGEX "^U\\+")
list(JOIN page_glyphs "," page_glyphs)
add_custom_command(OUTPUT ${page_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font
  COMMAND ${FLUME_PYFTSUBSET} ${font_source} --output-file=${page_font} --no-hinting --layout-features=kern
          --drop-tables+=FFTM "--unicodes=${page_glyphs}"
  DEPENDS ${font_source} ${page_glyphs_file} VERBATIM)
add_custom_target(page_font DEPENDS ${page_font})
add_executable(flume_page ${CMAKE_SOURCE_DIR}/src/app/host/main.cpp)
target_link_libraries(flume_page PRIVATE app)
target_compile_definitions(flume_page PRIVATE FLUME_VERSION="${PROJECT_VERSION}")
set_target_properties(flume_page PROPERTIES OUTPUT_NAME flume RUNTIME_OUTPUT_DIRECTORY ${page_dir})
target_link_options(flume_page PRIVATE
  -sENVIRONMENT=web
  # The page asks the game through these (src/app/browser/PageQueries.cpp).
  "-sEXPORTED_FUNCTIONS=[_main,_flume_control_rect,_flume_ad_close_rect,_flume_active_scene,_flume_axis,_flume_frame_times,_flume_frame_count,_flume_pref_int,_flume_riding,_flume_page_hidden]"
  "-sEXPORTED_RUNTIME_METHODS=[ccall,cwrap]"
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/flume-prejs.js"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/flume-library.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${page_font}@/fonts/DejaVuSans-Bold.ttf")
add_dependencies(flume_page page_font)
set_property(TARGET flume_page APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/flume-prejs.js ${CMAKE_SOURCE_DIR}/web/flume-library.js ${page_font})

set(icons icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png favicon-32.png)
list(TRANSFORM icons PREPEND ${page_dir}/)
add_custom_command(OUTPUT ${icons}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${page_dir}
  COMMAND ${FLUME_NODE} ${CMAKE_SOURCE_DIR}/scripts/web/render-icons.mjs ${FLUME_DESKTOP_GAME} ${page_dir}
  DEPENDS ${FLUME_DESKTOP_GAME} ${CMAKE_SOURCE_DIR}/scripts/web/render-icons.mjs ${CMAKE_SOURCE_DIR}/scripts/web/png.mjs
  VERBATIM)

# The page's own files beside the game's, with the build's figures in them, the service worker,
# the compressed copies (scripts/web/build-page.mjs).
set(page_sources index.html flume-page.js flume.webmanifest flume-sw.js)
list(TRANSFORM page_sources PREPEND ${CMAKE_SOURCE_DIR}/web/)
add_custom_command(OUTPUT ${page_dir}/flume-sw.js
  BYPRODUCTS ${page_dir}/index.html ${page_dir}/flume-page.js ${page_dir}/flume.webmanifest
  COMMAND ${FLUME_NODE} ${CMAKE_SOURCE_DIR}/scripts/web/build-page.mjs ${CMAKE_SOURCE_DIR}/web ${page_dir}
  DEPENDS flume_page ${icons} ${page_sources} ${CMAKE_SOURCE_DIR}/scripts/web/build-page.mjs
  VERBATIM)
add_custom_target(web_page ALL DEPENDS ${page_dir}/flume-sw.js)
