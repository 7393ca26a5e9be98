# prolarch_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable, registered with ctest test by test.
if(PROLARCH_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(prolarch_add_test name)
  if(NOT PROLARCH_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "PROLARCH_REGISTRY=${CMAKE_BINARY_DIR}/tests/unset-registry.ini")
endfunction()
