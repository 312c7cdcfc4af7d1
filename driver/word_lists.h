// The games' word lists a teacher owns. Each game with a data file looks
// for its list first in the user's folder ($XDG_DATA_HOME/wordskills/),
// then in the system's (/etc/wordskills/, for a school's machines), then
// in the package's; a list chosen by name ("compound words = week3") is
// NAME.txt in those folders.
#pragma once

#include <string>

#include "games_list.h"

namespace driver {

// The short name of a game in settings and options: its program's name
// without "game" ("compound" for compoundgame).
std::string ShortName(const games_list::Game& game);
// The game that NAME names: its short name, program or menu title, in any
// letter case; nullptr when none does.
const games_list::Game* GameNamed(const std::string& name);

// The folders looked in, in their order: `data_home` (the user's
// $XDG_DATA_HOME/wordskills), the system's, the package's data folder.
struct ListFolders {
  std::string user;
  std::string system;
  std::string package;
};
// The system's folder: /etc/wordskills, or WORDSKILLS_SYSTEM_WORDS.
ListFolders ListFoldersFor(const std::string& data_home, const std::string& package);

// Links each game's list into the run's working folder under the game's
// data file name, with the package's own beside it as "package-NAME" (the
// game plays that when the list cannot be played). `chosen[i]` is the list
// name chosen for games_list::kGames[i], "" for the usual. False with
// *error when a chosen list is in none of the folders.
bool LinkWordLists(const ListFolders& folders, const std::string (&chosen)[games_list::kGameCount],
                   const std::string& work, std::string* error);

// `wordskills --words GAME`: copies the package's list of the game into
// the user's folder (never over one that is there) and says where. The
// exit status.
int CopyWordList(const ListFolders& folders, const std::string& game_name);

// `wordskills --check-words FILE`: each game with a data file checks it
// (its program, with WORDSKILLS_CHECK_WORDS=yes, in a folder of its own);
// what is wrong is said a line each. 0 when a game would play it.
int CheckWordList(const std::string& file, const std::string& program_folder,
                  const std::string& runs_folder);

}  // namespace driver
