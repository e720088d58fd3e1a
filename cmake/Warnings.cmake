# Strict warnings on our own code only; third-party headers come in as system headers.
function(tiddok_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Werror)
endfunction()

# Tests: the same, but without -Wshadow: GoogleTest's INSTANTIATE_TEST_SUITE_P names the
# parameter of its name generator `info`, the name every generator lambda gives its own.
function(tiddok_test_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
