/*
 * Finds a game's word list and puts it where it is needed: in a run's folder, in the user's folder
 * for editing, or in a scratch folder where the games try it out. For a run, the chosen names are
 * turned into file names, looked up in the folders and linked under the data file name that the
 * game opens. Copying and checking are separate commands whose return value is the exit status.
 * They share the table of games with the run but keep no state between calls.
 */
#include "driver/word_lists.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "driver/folders.h"
#include "driver/programs.h"
#include "driver/say.h"

namespace driver {

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Compares device and inode, so two different paths, or a link and its target, count as the same
// file. False when either cannot be reached.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat one;
  struct stat other;
  return stat(a.c_str(), &one) == 0 && stat(b.c_str(), &other) == 0 && one.st_dev == other.st_dev &&
         one.st_ino == other.st_ino;
}

// stat follows links, so a link to a regular file counts, while a folder or a dangling link does
// not.
bool IsFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The first of the folders that holds `name`; "" when none does.
std::string FindList(const ListFolders& folders, const std::string& name) {
  for (const std::string* folder : {&folders.user, &folders.system, &folders.package}) {
    // An empty folder name is skipped, because the path would otherwise start at the root: "/" +
    // name.
    if (!folder->empty() && IsFile(*folder + "/" + name)) return *folder + "/" + name;
  }
  return "";
}

bool Link(const std::string& file, const std::string& target, std::string* error) {
  // symlink refuses a target that exists, so an earlier entry goes first; that there may be none
  // to remove does not matter.
  unlink(target.c_str());
  if (symlink(file.c_str(), target.c_str()) == 0) return true;
  std::error_code copy_error;
  // A copy serves where the link cannot be made. With an error_code, a failure comes back as false
  // instead of as an exception.
  if (std::filesystem::copy_file(file, target, copy_error)) return true;
  *error = "cannot put " + file + " into the run's folder";
  return false;
}

// A list's name as a file name: letters, digits, '-', '_' and '.'.
bool PlainName(const std::string& name) {
  // No leading dot here and no slash below keep the name inside the folders searched: "../week3"
  // is refused, "week3" passes.
  if (name.empty() || name[0] == '.') return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string ShortName(const games_list::Game& game) {
  std::string name = game.program;
  const std::size_t end = name.rfind("game");
  // Cuts "game" only at the very end: in "compoundgame" it is found at 8, and 8 + 4 is the length
  // 12, which leaves "compound". A program called just "game" keeps its name.
  if (end != std::string::npos && end + 4 == name.size() && end > 0) name.erase(end);
  return name;
}

const games_list::Game* GameNamed(const std::string& name) {
  const std::string lower = Lower(name);
  for (const games_list::Game& game : games_list::kGames) {
    // Only the menu title is lowered here; the program's name is compared as the table has it, so
    // it has to be in lower case there to match.
    if (lower == ShortName(game) || lower == game.program || lower == Lower(game.name)) {
      return &game;
    }
  }
  return nullptr;
}

ListFolders ListFoldersFor(const std::string& data_home, const std::string& package) {
  const char* system = std::getenv("WORDSKILLS_SYSTEM_WORDS");
  // A variable that is set but empty counts as not set.
  return {data_home, system != nullptr && *system != '\0' ? system : "/etc/wordskills", package};
}

bool LinkWordLists(const ListFolders& folders, const std::string (&chosen)[games_list::kGameCount],
                   const std::string& work, std::string* error) {
  for (int i = 0; i < games_list::kGameCount; ++i) {
    const games_list::Game& game = games_list::kGames[i];
    const std::string data_file = game.data_file;
    const std::string& name = chosen[i];
    if (data_file.empty()) {
      if (name.empty()) continue;
      // A list chosen for a game without one would be passed over unseen.
      *error = std::string(game.name) + " keeps its words in the program: it has no word list \"" +
               name + "\" to play";
      return false;
    }
    if (!name.empty() && !PlainName(name)) {
      *error = "the word list \"" + name + "\" of " + game.name +
               " is no plain name (letters, digits, - and _)";
      return false;
    }
    // A chosen "week3" becomes "week3.txt"; without a choice the game's own data file name is
    // looked up.
    const std::string file_name = name.empty() ? data_file : name + ".txt";
    const std::string list = FindList(folders, file_name);
    if (list.empty() && name.empty()) continue;  // the game says that its list is missing
    if (list.empty()) {
      *error = "there is no word list " + file_name + " for " + game.name + " in " + folders.user +
               ", " + folders.system + " or " + folders.package;
      return false;
    }
    const std::string package = folders.package + "/" + data_file;
    // The package's, linked with the other data files (also when a folder
    // looked in is the run's own and holds that link).
    if (SameFile(list, package)) continue;
    // Whatever the list is called, it gets the data file's name in the run's folder. A failure
    // ends the loop and leaves the links of earlier games in place.
    if (!Link(list, work + "/" + data_file, error)) return false;
    if (IsFile(package) && !Link(package, work + "/package-" + data_file, error)) return false;
  }
  return true;
}

int CopyWordList(const ListFolders& folders, const std::string& game_name) {
  const games_list::Game* game = GameNamed(game_name);
  if (game == nullptr) {
    std::string names;
    for (const games_list::Game& each : games_list::kGames) {
      names += (names.empty() ? "" : ", ") + ShortName(each);
    }
    Say("--words: there is no game \"" + game_name + "\" (the games: " + names + ")");
    return 2;
  }
  if (*game->data_file == '\0') {
    Say(std::string(game->name) + " keeps its words in the program, not in a list");
    return 1;
  }
  const std::string target = folders.user + "/" + game->data_file;
  // An existing list may hold the teacher's edits, so it is left alone and the command still
  // succeeds.
  if (IsFile(target)) {
    Say("the words of " + std::string(game->name) + " are already in " + target +
        ": edit them there (wordskills --check-words " + target + " checks them)");
    return 0;
  }
  std::error_code copy_error;
  // The folder has to exist before the copy, since copy_file makes none.
  if (!MakeFolders(folders.user) ||
      !std::filesystem::copy_file(folders.package + "/" + game->data_file, target, copy_error)) {
    Say("cannot copy the words of " + std::string(game->name) + " to " + target);
    return 1;
  }
  // copy_file carries over the source's permissions; a read-only package list would otherwise give
  // a copy that its owner cannot edit.
  chmod(target.c_str(), 0644);
  std::printf(
      "wordskills: the words of %s are in %s: edit them there; the game plays them from its "
      "next start (wordskills --check-words %s checks them first)\n",
      game->name, target.c_str(), target.c_str());
  return 0;
}

int CheckWordList(const std::string& file, const std::string& program_folder,
                  const std::string& runs_folder) {
  if (!IsFile(file)) {
    Say("--check-words: " + file + " is not a file");
    return 2;
  }
  const std::string path = Absolute(file);
  std::string folder = runs_folder + "/check.XXXXXX";
  // mkdtemp writes the unique name over the X's in place, so from here on `folder` holds the real
  // path.
  if (!MakeFolders(runs_folder) || mkdtemp(folder.data()) == nullptr) {
    Say("cannot make a folder to check the words in");
    return 1;
  }
  // The game starts as after the menu, with a child's names to read.
  {
    std::FILE* names = std::fopen((folder + "/out.dat").c_str(), "wb");
    if (names != nullptr) {
      std::fputs("Check\r\nWords\r\n0\r\n", names);
      std::fclose(names);
    }
  }
  // Stays 1 unless a game accepts the list, also when no program could be found to try it.
  int status = 1;
  std::string faults;
  for (const games_list::Game& game : games_list::kGames) {
    if (*game.data_file == '\0') continue;
    const std::string program = FindProgram(program_folder, game.program);
    if (program.empty()) continue;
    const std::string list = folder + "/" + game.data_file;
    std::error_code copy_error;
    if (!std::filesystem::copy_file(path, list, copy_error)) continue;
    int ended = 1;
    std::string output = Output(
        {"env", "-C", folder, "WORDSKILLS_VIDEO=headless", "WORDSKILLS_CHECK_WORDS=yes", program},
        true, &ended);
    // Each game is to find only the copy made for it, and a later copy under the same name would
    // fail if this one stayed.
    unlink(list.c_str());
    // The game names the list by its own file name: the teacher's is meant.
    for (std::string name : {std::string(game.data_file), Upper(game.data_file)}) {
      for (std::size_t at = 0; (at = output.find(name, at)) != std::string::npos;) {
        output.replace(at, name.size(), file);
        // Goes on after the inserted path, which may itself contain the name: replacing
        // "words.txt" by "/tmp/words.txt" would otherwise never end.
        at += file.size();
      }
    }
    // The first game that accepts the list settles it; faults gathered from games before it are
    // not printed.
    if (ended == 0) {
      std::printf("wordskills: %s is a word list that %s plays\n", file.c_str(), game.name);
      if (!output.empty()) std::fputs(output.c_str(), stdout);
      status = 0;
      break;
    }
    faults += "as a list for " + std::string(game.name) + ": " + output;
  }
  RemoveTree(folder);
  if (status != 0) {
    Say(file + " is no word list a game can play:");
    std::fputs(faults.c_str(), stderr);
  }
  return status;
}

}  // namespace driver
