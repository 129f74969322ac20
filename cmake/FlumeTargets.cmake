# The layering lives here. Each source folder is one static library, and each library sees the
# headers of its own folder and of the libraries it links, and no others: the headers of src/DIR
# are linked into an include tree of the build, include/NAME/DIR, which NAME gives to itself and
# to whatever links it (transitively, as CMake passes on PUBLIC include folders). An engine file
# that includes a game header therefore fails to compile ("No such file"), as does one of physics
# that includes a render header; tests/layering proves it.

# flume_include_tree(NAME DIR): the include tree of library NAME, made of the headers of src/DIR
# (not of its subfolders, which are libraries of their own). A header added or removed re-runs
# CMake (the glob is CONFIGURE_DEPENDS), which makes the tree anew.
function(flume_include_tree name dir)
  set(tree ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree}/${dir})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.h)
  foreach(header IN LISTS headers)
    get_filename_component(file ${header} NAME)
    file(CREATE_LINK ${header} ${tree}/${dir}/${file} SYMBOLIC)
  endforeach()
  target_include_directories(${name} PUBLIC ${tree})
endfunction()

# flume_library(NAME DIR [DEPS targets...] [EXCLUDE regex])
# One static library per source folder; its .cpp files are globbed so that adding a file needs no
# CMake edit. DEPS are the only targets it may use. EXCLUDE leaves matching sources out.
# What differs between the desktop and the browser lives in the folder's desktop/ or browser/
# subfolder, behind a header of the folder itself; only the subfolder of this build's system
# (FLUME_SYSTEM) is compiled.
function(flume_library name dir)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp
                                      ${CMAKE_SOURCE_DIR}/src/${dir}/${FLUME_SYSTEM}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    # A folder not yet written still gets its target, so that the arrows can name it.
    set(placeholder ${CMAKE_BINARY_DIR}/placeholder/${name}.cpp)
    file(WRITE ${placeholder} "// ${dir} has no sources yet\n")
    set(sources ${placeholder})
  endif()
  add_library(${name} STATIC ${sources})
  flume_include_tree(${name} ${dir})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# flume_test(NAME DIR [DEPS targets...])
# One GoogleTest program per test folder, every TEST registered with CTest. It sees the headers of
# tests/ and of its DEPS, as a library of the game does.
function(flume_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(NOT TARGET test_support)
    message(FATAL_ERROR "flume_test(${name}): define the test_support library before the first test")
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock)
  # A program's tests that this build cannot run (FLUME_LEFT_OUT_<name>, see tests/CMakeLists.txt).
  set(filter "*")
  if(FLUME_LEFT_OUT_${name})
    list(JOIN FLUME_LEFT_OUT_${name} ":" left_out)
    set(filter "*:-${left_out}")
  endif()
  if(EMSCRIPTEN)
    target_link_options(${name} PRIVATE ${FLUME_NODE_LINK_OPTIONS} ${FLUME_WEB_TEST_LINK_OPTIONS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 TEST_FILTER "${filter}"
    PROPERTIES ENVIRONMENT "FLUME_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
