# The tutorial steps of stages m0 to m3, played many times on their sources with random
# spawner drops (a model of the board rules they rely on).
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME Level.TutorialBoardsWorkForEveryRandomDrop
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/level/tutorial_boards.py
                   ${CMAKE_SOURCE_DIR}/assets/levels 300)
endif()
