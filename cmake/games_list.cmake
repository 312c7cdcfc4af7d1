# wordskills_games_list(LIST OUTPUT_DIR) reads a list of games (the
# package's is games.list at the top of the tree) at configure time, for
# everything that needs it: OUTPUT_DIR/games_list.h, and in the caller's scope: WORDSKILLS_GAMES, the
# games' programs in the menu's order, for the build and install rules;
# WORDSKILLS_GAMES_JSON for the browser's page and
# WORDSKILLS_MAN_GAME_VARIABLES for the manual page.
function(wordskills_games_list list_file output_dir)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  file(STRINGS ${list_file} games_lines ENCODING UTF-8)
  get_filename_component(list_name ${list_file} NAME)

  set(WORDSKILLS_GAMES "")
  set(games_statuses "")
  set(games_json_rows "")
  set(games_man_variables "")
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
      message(FATAL_ERROR "${list_name} line ${games_line_number}: 6 fields between \"|\" expected, found ${count}")
    endif()
    set(stripped "")
    foreach(field IN LISTS fields)
      string(STRIP "${field}" field)
      if(field MATCHES "[\"\\\\]")
        message(FATAL_ERROR "${list_name} line ${games_line_number}: no quotes or backslashes in \"${field}\"")
      endif()
      list(APPEND stripped "${field}")
    endforeach()
    list(GET stripped 0 status)
    list(GET stripped 1 program)
    list(GET stripped 2 name)
    list(GET stripped 3 title)
    list(GET stripped 4 instructions)
    list(GET stripped 5 data_file)
    if(NOT status MATCHES "^[1-9][0-9]*$" OR status MATCHES "^(2|3|8)$" OR status GREATER 125)
      message(FATAL_ERROR "${list_name} line ${games_line_number}: \"${status}\" is no free exit status (1 to 125 but 2, 3 and 8)")
    endif()
    if(status IN_LIST games_statuses)
      message(FATAL_ERROR "${list_name} line ${games_line_number}: exit status ${status} twice")
    endif()
    if(NOT program MATCHES "^[a-z][a-z0-9_]*$")
      message(FATAL_ERROR "${list_name} line ${games_line_number}: \"${program}\" is no program name")
    endif()
    if(data_file STREQUAL "-")
      set(data_file "")
    endif()
    list(APPEND games_statuses ${status})
    list(APPEND WORDSKILLS_GAMES ${program})
    string(APPEND games_rows
           "    {${status}, \"${program}\", \"${name}\", \"${title}\", \"${instructions}\", \"${data_file}\"},\n")
    string(APPEND games_json_rows "  { \"status\": ${status}, \"program\": \"${program}\", \"title\": \"${name}\" },\n")
    string(APPEND games_man_variables ".TP\n.B WORDSKILLS_GAME_${status}\na command to run in place of\n.IR \"${name}\" .\n")
  endforeach()
  list(LENGTH WORDSKILLS_GAMES WORDSKILLS_GAME_COUNT)
  if(WORDSKILLS_GAME_COUNT EQUAL 0)
    message(FATAL_ERROR "${list_name} names no game")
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

  file(CONFIGURE OUTPUT ${output_dir}/games_list.h CONTENT
  "// Made by CMake from games.list: the package's games in the menu's order.
  #pragma once

  namespace games_list {

  struct Game {
    int exit_status;           // the launcher's for its menu entry
    const char* program;       // the program's file name
    const char* name;          // in the history, the report and messages
    const char* title;         // the menu's caption and the certificate's
    const char* instructions;  // \"built in\" or \"data file\"
    const char* data_file;     // \"\" for none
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
  # For the browser's page (the games as JSON) and the manual page (a
  # variable for each game).
  string(REGEX REPLACE ",\n$" "\n" games_json_rows "${games_json_rows}")
  set(WORDSKILLS_GAMES_JSON "[\n${games_json_rows}]")
  set(WORDSKILLS_MAN_GAME_VARIABLES "${games_man_variables}")
  set(WORDSKILLS_GAMES ${WORDSKILLS_GAMES} PARENT_SCOPE)
  set(WORDSKILLS_DATA_FILES ${WORDSKILLS_DATA_FILES} PARENT_SCOPE)
  set(WORDSKILLS_GAME_COUNT ${WORDSKILLS_GAME_COUNT} PARENT_SCOPE)
  set(WORDSKILLS_GAMES_JSON "${WORDSKILLS_GAMES_JSON}" PARENT_SCOPE)
  set(WORDSKILLS_MAN_GAME_VARIABLES "${WORDSKILLS_MAN_GAME_VARIABLES}" PARENT_SCOPE)
endfunction()

# The package's games: generated/games_list.h, for targets that link
# `games_list`.
wordskills_games_list(${PROJECT_SOURCE_DIR}/games.list ${PROJECT_BINARY_DIR}/generated)
add_library(games_list INTERFACE)
target_include_directories(games_list INTERFACE ${PROJECT_BINARY_DIR}/generated)
