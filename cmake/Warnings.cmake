# Strict warnings on our own code only; third-party headers come in as system headers. The
# compiler also guards virtual functions: a function that overrides without saying `override`,
# and one that hides a virtual function of a base, are reported.
#
# TIDDOK_WERROR makes warnings errors. It is off by default, so that a newer compiler's new
# warnings never stop a player's build; scripts/build.sh (and with it CI) turns it on.
option(TIDDOK_WERROR "Treat warnings as errors" OFF)
set(TIDDOK_WERROR_FLAG)
if(TIDDOK_WERROR)
  set(TIDDOK_WERROR_FLAG -Werror)
endif()

set(TIDDOK_VIRTUAL_WARNINGS -Woverloaded-virtual)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND TIDDOK_VIRTUAL_WARNINGS -Winconsistent-missing-override)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND TIDDOK_VIRTUAL_WARNINGS -Wsuggest-override)
endif()

function(tiddok_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow ${TIDDOK_VIRTUAL_WARNINGS} ${TIDDOK_WERROR_FLAG})
endfunction()

# Tests: the same, but without -Wshadow: GoogleTest's INSTANTIATE_TEST_SUITE_P names the
# parameter of its name generator `info`, the name every generator lambda gives its own.
function(tiddok_test_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra ${TIDDOK_VIRTUAL_WARNINGS} ${TIDDOK_WERROR_FLAG})
endfunction()
