# Reads the list of games (games.list at the top of the tree) once, at
# configure time, for everything that needs it: the C++ header
# generated/games_list.h (target `games_list`) and WORDSKILLS_GAMES, the
# games' programs in the menu's order, for the build and install rules.
set(WORDSKILLS_GAMES_LIST ${PROJECT_SOURCE_DIR}/games.list)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${WORDSKILLS_GAMES_LIST})
file(STRINGS ${WORDSKILLS_GAMES_LIST} games_lines ENCODING UTF-8)

set(WORDSKILLS_GAMES "")
set(games_statuses "")
set(games_rows "")
set(games_line_number 0)
foreach(line IN LISTS games_lines)
  math(EXPR games_line_number "${games_line_number} + 1")
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  string(REPLACE "|" ";" fields "${line}")
  list(LENGTH fields count)
  if(NOT count EQUAL 6)
    message(FATAL_ERROR "games.list line ${games_line_number}: 6 fields between \"|\" expected, found ${count}")
  endif()
  set(stripped "")
  foreach(field IN LISTS fields)
    string(STRIP "${field}" field)
    if(field MATCHES "[\"\\\\]")
      message(FATAL_ERROR "games.list line ${games_line_number}: no quotes or backslashes in \"${field}\"")
    endif()
    list(APPEND stripped "${field}")
  endforeach()
  list(GET stripped 0 status)
  list(GET stripped 1 program)
  list(GET stripped 2 menu_title)
  list(GET stripped 3 certificate_title)
  list(GET stripped 4 instructions)
  list(GET stripped 5 data_file)
  if(NOT status MATCHES "^[1-9][0-9]*$" OR status EQUAL 8 OR status GREATER 125)
    message(FATAL_ERROR "games.list line ${games_line_number}: \"${status}\" is no free exit status (8 is Quit's; 1 to 125)")
  endif()
  if(status IN_LIST games_statuses)
    message(FATAL_ERROR "games.list line ${games_line_number}: exit status ${status} twice")
  endif()
  if(NOT program MATCHES "^[a-z][a-z0-9_]*$")
    message(FATAL_ERROR "games.list line ${games_line_number}: \"${program}\" is no program name")
  endif()
  if(data_file STREQUAL "-")
    set(data_file "")
  endif()
  list(APPEND games_statuses ${status})
  list(APPEND WORDSKILLS_GAMES ${program})
  string(APPEND games_rows
         "    {${status}, \"${program}\", \"${menu_title}\", \"${certificate_title}\", \"${instructions}\", \"${data_file}\"},\n")
endforeach()
list(LENGTH WORDSKILLS_GAMES WORDSKILLS_GAME_COUNT)
if(WORDSKILLS_GAME_COUNT EQUAL 0)
  message(FATAL_ERROR "games.list names no game")
endif()

# The package's own data files: the pictures and the font (*.cpr) and the
# games' data (*.txt) of data/. Only these are installed, and only these
# are taken from the data folder into a run: anything else there (a stray
# out.dat) is no part of the package.
file(GLOB WORDSKILLS_DATA_FILES LIST_DIRECTORIES false RELATIVE ${WORDSKILLS_DATA_DIR}
     CONFIGURE_DEPENDS ${WORDSKILLS_DATA_DIR}/*.cpr ${WORDSKILLS_DATA_DIR}/*.txt)
list(SORT WORDSKILLS_DATA_FILES)
set(data_file_rows "")
foreach(name IN LISTS WORDSKILLS_DATA_FILES)
  string(APPEND data_file_rows "    \"${name}\",\n")
endforeach()
list(LENGTH WORDSKILLS_DATA_FILES data_file_count)

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/games_list.h CONTENT
"// Made by CMake from games.list: the package's games in the menu's order.
#pragma once

namespace games_list {

struct Game {
  int exit_status;            // the launcher's for its menu entry
  const char* program;        // the program's file name
  const char* menu_title;     // also its name in the history and in messages
  const char* certificate_title;
  const char* instructions;   // \"built in\" or \"data file\"
  const char* data_file;      // \"\" for none
};

inline constexpr int kGameCount = ${WORDSKILLS_GAME_COUNT};
inline constexpr Game kGames[kGameCount] = {
${games_rows}};

// The package's data files (the pictures, the font, the games' data).
inline constexpr int kDataFileCount = ${data_file_count};
inline constexpr const char* kDataFiles[kDataFileCount] = {
${data_file_rows}};

}  // namespace games_list
")
add_library(games_list INTERFACE)
target_include_directories(games_list INTERFACE ${PROJECT_BINARY_DIR}/generated)
