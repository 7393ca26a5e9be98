# prolarch_add_test(<name> LABELS <kinds...> SOURCES <files...> LIBS <targets...> [SLOW <tests...>])
# One GoogleTest executable, registered with ctest test by test. LABELS says what its tests need,
# so that `ctest -L <kind>` runs one kind alone:
#   rules    one process and no Qt application: logic, files, databases (a test may fork itself)
#   window   a Qt application: widgets, painting, dialogs (on the offscreen platform)
#   process  another program (the suite's own, the panel simulator, a tool) or a pseudo-terminal
# An executable that mixes kinds names each it needs; rules stands alone, so that the rules tests
# run without a display. Each test may run for 120 s; SLOW names the tests (gtest patterns, such as
# Suite.Test or Suite.*) that need longer on a busy machine: they carry the label slow as well and
# may run for 900 s. Fuzz targets are registered by prolarch_add_fuzz_target (label fuzz).
set(PROLARCH_TEST_KINDS rules window process)
set(PROLARCH_TEST_TIMEOUT 120)
set(PROLARCH_SLOW_TEST_TIMEOUT 900)
set(PROLARCH_DISCOVERY_TIMEOUT 60)
if(PROLARCH_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(prolarch_add_test name)
  cmake_parse_arguments(ARG "" "" "LABELS;SOURCES;LIBS;SLOW" ${ARGN})
  _prolarch_check_test_kinds(${name} "${ARG_LABELS}")
  if(NOT PROLARCH_TESTS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(environment ENVIRONMENT "PROLARCH_REGISTRY=${CMAKE_BINARY_DIR}/tests/unset-registry.ini")
  string(REPLACE ";" ":" slow "${ARG_SLOW}")
  set(others "")
  if(ARG_SLOW)
    set(others TEST_FILTER "-${slow}")
  endif()
  # NO_PRETTY_VALUES: a parameterised test is named as its name generator names it, without the
  # "# GetParam() = ..." that ctest -R could not match as written. Listing the tests of a sanitized
  # program on a busy machine may take longer than the 5 s that discovery waits by default.
  set(discovery DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT ${PROLARCH_DISCOVERY_TIMEOUT} NO_PRETTY_VALUES)
  gtest_discover_tests(${name} ${discovery} ${others} TEST_LIST ${name}_TESTS
    PROPERTIES ${environment} TIMEOUT ${PROLARCH_TEST_TIMEOUT})
  set(labels "foreach(test IN LISTS ${name}_TESTS)
  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${ARG_LABELS}\")
endforeach()\n")
  if(ARG_SLOW)
    gtest_discover_tests(${name} ${discovery} TEST_FILTER "${slow}" TEST_LIST ${name}_SLOW_TESTS
      PROPERTIES ${environment} TIMEOUT ${PROLARCH_SLOW_TEST_TIMEOUT})
    string(APPEND labels "foreach(test IN LISTS ${name}_SLOW_TESTS)
  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${ARG_LABELS};slow\")
endforeach()\n")
  endif()
  # A list cannot pass through gtest_discover_tests' PROPERTIES: the labels are set by a file of
  # our own, read by ctest after the discovered tests.
  set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(WRITE ${labels_file} "${labels}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
endfunction()

function(_prolarch_check_test_kinds name kinds)
  set(how "name what its tests need, e.g. prolarch_add_test(${name} LABELS rules SOURCES ...): \
one or more of ${PROLARCH_TEST_KINDS} (see cmake/ProlarchTesting.cmake)")
  if(NOT kinds)
    message(FATAL_ERROR "test ${name} has no LABELS: ${how}")
  endif()
  foreach(kind IN LISTS kinds)
    if(NOT kind IN_LIST PROLARCH_TEST_KINDS)
      message(FATAL_ERROR "test ${name}: unknown label '${kind}': ${how}")
    endif()
  endforeach()
  list(LENGTH kinds count)
  if("rules" IN_LIST kinds AND count GREATER 1)
    message(FATAL_ERROR "test ${name}: rules goes alone (rules tests run without a display or \
another program); label the executable by all it needs instead")
  endif()
endfunction()
