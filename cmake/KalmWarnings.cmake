# Warnings (and -Werror in CI) on project targets only, never on third-party code.
function(kalm_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(KALM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
