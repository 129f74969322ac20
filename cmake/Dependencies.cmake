# Third-party libraries, all from Debian packages (scripts/install-deps installs them). The browser
# build takes the same libraries compiled to WebAssembly (cmake/WebDependencies.cmake).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
set(FLUME_SYSTEM desktop)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 2.26 CONFIG REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)   # Bullet's own CMake config is broken on Debian
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)         # libstb.so holds the implementations
find_package(nlohmann_json 3.11 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Fontconfig REQUIRED)
if(FLUME_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(FLUME_BENCH)
  find_package(benchmark REQUIRED)
endif()

# The window's drawing: GL functions through libepoxy, the font found through fontconfig.
set(FLUME_GL_LIBS SDL2::SDL2 PkgConfig::EPOXY PkgConfig::STB Fontconfig::Fontconfig)
