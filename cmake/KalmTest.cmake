# kalm_private_test_env(test work) gives a CTest entry a folder of its own, work: its
# settings (KALM_CONFIG_HOME, HOME, XDG_CONFIG_HOME), the font cache (XDG_CACHE_HOME) and
# its temporary files (TMPDIR, and TEST_TMPDIR, which testing::TempDir() reads) all go
# there, so no test reads or writes a user's settings, and tests running side by side, or
# another build's tests on the same machine, never share a file in /tmp or a cache.
function(kalm_private_test_env test work)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
    "KALM_CONFIG_HOME=${work}/config" "HOME=${work}/home" "XDG_CONFIG_HOME=${work}/xdg"
    "XDG_CACHE_HOME=${work}/cache" "TMPDIR=${work}/tmp" "TEST_TMPDIR=${work}/tmp/"
    "KALM_ROOT=${CMAKE_SOURCE_DIR}/data/")
  file(MAKE_DIRECTORY ${work} ${work}/home ${work}/tmp)
endfunction()

# add_kalm_test(name SOURCES... LIBS lib...) makes one test program and its CTest entry,
# run in its own folder with a private environment.
function(add_kalm_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
  kalm_target_warnings(${name})
  set(work ${CMAKE_BINARY_DIR}/testwork/${name})
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${work})
  kalm_private_test_env(${name} ${work})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "KALM_TEST_SRC=${CMAKE_CURRENT_SOURCE_DIR}")
endfunction()
