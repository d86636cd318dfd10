# Warnings (and -Werror in CI) on project targets only, never on third-party code.
function(kalm_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # g++ 12 reports std::string concatenation inlined at -O2 and above as overlapping copies
  # (GCC bug 105329); the warning says nothing about our code there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(KALM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
