# The browser build's libraries: SDL2, Bullet, SQLite and GoogleTest compiled to WebAssembly from
# Debian's sources by scripts/install-web-deps, plus the header-only libraries it copies beside
# them. Each gets the target name the desktop build uses, so the source folders link the same.
set(FLUME_SYSTEM browser)

set(default_deps "$ENV{FLUME_WEB_DEPS}")
if(NOT default_deps)
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(default_deps "$ENV{XDG_CACHE_HOME}/flume-web")
  else()
    set(default_deps "$ENV{HOME}/.cache/flume-web")
  endif()
endif()
set(FLUME_WEB_DEPS "${default_deps}" CACHE PATH "Where scripts/install-web-deps built the browser's libraries")
set(web_prefix ${FLUME_WEB_DEPS}/prefix)
if(NOT EXISTS ${web_prefix}/lib/libSDL2.a)
  message(FATAL_ERROR "No WebAssembly libraries in ${web_prefix}: run scripts/install-web-deps first")
endif()

# web_library(TARGET INCLUDE_DIR [archives...]): an imported target over archives of the prefix.
function(web_library target include_dir)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(a ${ARGN})
    list(APPEND archives ${web_prefix}/lib/lib${a}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${include_dir}"
                                             INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

web_library(SDL2::SDL2 ${web_prefix}/include/SDL2 SDL2)
web_library(PkgConfig::BULLET ${web_prefix}/include/bullet BulletDynamics BulletCollision LinearMath)
web_library(SQLite::SQLite3 ${web_prefix}/include sqlite3)
web_library(PkgConfig::STB ${web_prefix}/include/stb)
web_library(nlohmann_json::nlohmann_json ${web_prefix}/include)
# One thread: the browser build starts none.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
if(FLUME_TESTS)
  web_library(GTest::gtest ${web_prefix}/include gtest)
  web_library(GTest::gmock ${web_prefix}/include gmock)
  web_library(GTest::gtest_main ${web_prefix}/include gtest_main)
  include(GoogleTest)
endif()

# The window's drawing: WebGL2 through the ES 3 headers, the font shipped with the data; the stb
# implementations are compiled into the GL library (platform/render/gl/browser).
set(FLUME_GL_LIBS SDL2::SDL2 PkgConfig::STB)

# Exceptions are wasm's own (the game throws and catches a few); libc++ 13 keeps the coroutine
# types under std::experimental (platform/core/Coroutine.h).
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# Programs run by node (the test programs, the headless runner): the host's files as they are,
# the process's exit code from main.
set(FLUME_NODE_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1)
# The test programs are linked without the whole-program optimisation of the game's programs (their
# code is compiled at the build's level all the same): at -O3 it took the largest of them two
# minutes of a core against five seconds, most of the browser build's time on two cores.
set(FLUME_WEB_TEST_LINK_OPTIONS -O1)
