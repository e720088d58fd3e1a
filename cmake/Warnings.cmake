# Strict warnings on our own code only; third-party headers come in as system headers.
function(tiddok_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Werror)
endfunction()
