# flume_library(NAME DIR [DEPS targets...])
# One static library per source folder; its .cpp files are globbed so that adding a file needs no
# CMake edit. DEPS are the only targets it may use: the one-way arrows of the layout live here.
function(flume_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  if(NOT sources)
    # A folder not yet written still gets its target, so that the arrows can name it.
    set(placeholder ${CMAKE_BINARY_DIR}/placeholder/${name}.cpp)
    file(WRITE ${placeholder} "// ${dir} has no sources yet\n")
    set(sources ${placeholder})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# flume_test(NAME DIR [DEPS targets...])
# One GoogleTest program per test folder, every TEST registered with CTest.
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
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "FLUME_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
