# add_kalm_test(name SOURCES... LIBS lib...) makes one test program and its CTest entry.
# Tests run in their own temporary folder with KALM_CONFIG_HOME pointing into it,
# so no test ever reads or writes a user's settings.
function(add_kalm_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
  kalm_target_warnings(${name})
  set(work ${CMAKE_BINARY_DIR}/testwork/${name})
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${work})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "KALM_CONFIG_HOME=${work}/config;KALM_ROOT=${CMAKE_SOURCE_DIR}/data/;KALM_TEST_SRC=${CMAKE_CURRENT_SOURCE_DIR};HOME=${work}/home;XDG_CONFIG_HOME=${work}/xdg"
    TIMEOUT 600)
  file(MAKE_DIRECTORY ${work} ${work}/home)
endfunction()
