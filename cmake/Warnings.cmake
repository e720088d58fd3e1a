# Strict warnings on our own code only; third-party headers come in as system headers. Warnings
# are errors unless TIDDOK_WERROR is off (the second compiler's build, whose extra warnings are
# reported without stopping CI).
option(TIDDOK_WERROR "Treat warnings as errors" ON)
set(TIDDOK_WERROR_FLAG)
if(TIDDOK_WERROR)
  set(TIDDOK_WERROR_FLAG -Werror)
endif()

function(tiddok_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow ${TIDDOK_WERROR_FLAG})
endfunction()

# Tests: the same, but without -Wshadow: GoogleTest's INSTANTIATE_TEST_SUITE_P names the
# parameter of its name generator `info`, the name every generator lambda gives its own.
function(tiddok_test_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra ${TIDDOK_WERROR_FLAG})
endfunction()
