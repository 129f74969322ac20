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
  set_property(GLOBAL APPEND PROPERTY FLUME_LIBRARIES ${name})
endfunction()

# flume_group(NAME libraries...): one name for several libraries, as an interface library.
function(flume_group name)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARGN})
  set_property(GLOBAL APPEND PROPERTY FLUME_GROUPS ${name})
endfunction()

# The tests run with the asserts live. A build whose type compiles them out (Release: the browser
# build, whose page and node runner must be as fast as can be) builds the tests against checked
# twins of the libraries instead: NAME_checked, the same sources, definitions and links with the
# asserts kept (FLUME_CHECKED). flume_checked_twins() makes them once every library is linked;
# flume_checked(VAR targets...) names the twins of the targets in VAR, or the targets themselves
# where there are none.
if(FLUME_TESTS AND CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
  set(FLUME_CHECKED ON)
else()
  set(FLUME_CHECKED OFF)
endif()

function(flume_checked var)
  set(out "")
  get_property(libraries GLOBAL PROPERTY FLUME_LIBRARIES)
  get_property(groups GLOBAL PROPERTY FLUME_GROUPS)
  foreach(target IN LISTS ARGN)
    if(FLUME_CHECKED AND (target IN_LIST libraries OR target IN_LIST groups))
      list(APPEND out ${target}_checked)
    else()
      list(APPEND out ${target})
    endif()
  endforeach()
  set(${var} ${out} PARENT_SCOPE)
endfunction()

function(flume_checked_twins)
  if(NOT FLUME_CHECKED)
    return()
  endif()
  get_property(libraries GLOBAL PROPERTY FLUME_LIBRARIES)
  foreach(name IN LISTS libraries)
    get_target_property(sources ${name} SOURCES)
    add_library(${name}_checked STATIC ${sources})
    target_include_directories(${name}_checked PUBLIC ${CMAKE_BINARY_DIR}/include/${name})
    target_compile_options(${name}_checked PRIVATE -UNDEBUG)
    get_target_property(definitions ${name} COMPILE_DEFINITIONS)
    if(definitions)
      target_compile_definitions(${name}_checked PRIVATE ${definitions})
    endif()
  endforeach()
  get_property(groups GLOBAL PROPERTY FLUME_GROUPS)
  foreach(group IN LISTS groups)
    get_target_property(members ${group} INTERFACE_LINK_LIBRARIES)
    flume_checked(members ${members})
    add_library(${group}_checked INTERFACE)
    target_link_libraries(${group}_checked INTERFACE ${members})
  endforeach()
  foreach(name IN LISTS libraries)
    get_target_property(links ${name} LINK_LIBRARIES)
    if(links)
      flume_checked(links ${links})
      target_link_libraries(${name}_checked PUBLIC ${links})
    endif()
  endforeach()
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
  flume_checked(deps ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE ${deps} test_support GTest::gtest GTest::gmock)
  if(FLUME_CHECKED)
    target_compile_options(${name} PRIVATE -UNDEBUG)
  endif()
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
