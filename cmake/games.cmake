# What every game's build shares.

# wordskills_game(NAME): the game in the calling folder. Everything but
# main() goes into NAME_core, the library its tests link; NAME is the
# program, installed beside the others.
function(wordskills_game name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  add_library(${name}_core STATIC ${sources})
  target_link_libraries(${name}_core PUBLIC gamekit)
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_core)
  wordskills_program(${name})
endfunction()

# wordskills_game_test(NAME SOURCES...): the tests of the game NAME, with
# ScreenImage (tests/common); GAME_PROGRAM names its program, WORDSKILLS_DATA_DIR the
# shipped data files.
function(wordskills_game_test name)
  add_executable(${name}_test ${ARGN})
  target_link_libraries(${name}_test PRIVATE ${name}_core test_common test_clicks test_screen_image
                                             GTest::gtest_main)
  target_compile_definitions(${name}_test PRIVATE
    GAME_PROGRAM="$<TARGET_FILE:${name}>"
    WORDSKILLS_DATA_DIR="${WORDSKILLS_DATA_DIR}")
  add_dependencies(${name}_test ${name})
  gtest_discover_tests(${name}_test DISCOVERY_TIMEOUT 30)
endfunction()
