# The tutorial steps of stages m0 to m3, played many times on their sources with random
# spawner drops (a model of the board rules they rely on).
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME Level.TutorialBoardsWorkForEveryRandomDrop
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/level/tutorial_boards.py
                   ${CMAKE_SOURCE_DIR}/assets/levels 300)
  # Stages 21 to 200 are what the generator makes of its plan (with their tuned values).
  add_test(NAME Level.GeneratorGivesTheCommittedStages
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/levelgen/levelgen.py --check)
  # An output folder that is not there is one clear line, not a traceback after the work.
  add_test(NAME Level.GeneratorRefusesAMissingOutputFolder
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/levelgen/levelgen.py
                   --out ${CMAKE_CURRENT_BINARY_DIR}/no-such-folder/levels)
  set_tests_properties(Level.GeneratorRefusesAMissingOutputFolder PROPERTIES
                       PASS_REGULAR_EXPRESSION "^levelgen: [^\n]*no-such-folder/levels is not a folder")
  add_test(NAME Level.GeneratorRefusesABadStageRange
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/levelgen/levelgen.py --check --only 30-2x)
  set_tests_properties(Level.GeneratorRefusesABadStageRange PROPERTIES
                       PASS_REGULAR_EXPRESSION "^levelgen: --only takes a stage index or a range N-M, not '30-2x'")
endif()
