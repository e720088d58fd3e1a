# TIDDOK_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer, including float-to-int
# overflow (which -fsanitize=undefined leaves out). TIDDOK_FUZZ (clang only): the same
# sanitizers with libFuzzer's coverage instrumentation, for the targets in fuzz/.
set(TIDDOK_SANITIZERS address,undefined,float-cast-overflow)
if(TIDDOK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TIDDOK_FUZZ needs clang (scripts/fuzz.sh configures it)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,${TIDDOK_SANITIZERS} -fno-omit-frame-pointer -fno-sanitize-recover=all -g)
  add_link_options(-fsanitize=${TIDDOK_SANITIZERS})
elseif(TIDDOK_SANITIZE)
  add_compile_options(-fsanitize=${TIDDOK_SANITIZERS} -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=${TIDDOK_SANITIZERS})
endif()
