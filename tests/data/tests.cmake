# A short run of the kill script over the Release tools (scripts/crash_saves.sh; the
# reliability report's run is 1,000 kills).
if(NOT TIDDOK_SANITIZE)
  add_test(NAME data_crash_saves COMMAND ${CMAKE_SOURCE_DIR}/scripts/crash_saves.sh 30)
  set_tests_properties(data_crash_saves PROPERTIES LABELS release
    ENVIRONMENT "CLI=$<TARGET_FILE:tiddok-cli>;ASSETS=${TIDDOK_ASSET_DIR}")
endif()
