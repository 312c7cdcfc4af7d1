// The folders of a run: the caller's (which relative settings mean), the
// family's documents, and the run's own working folder with its lock, made
// in a folder of runs that is this user's alone, where the folders of runs
// that died are swept.
#pragma once

#include <string>

namespace driver {

// A relative path as the caller's folder means it.
std::string Absolute(const std::string& path);

// An XDG base folder variable (XDG_DATA_HOME, ...): "" when it is not set
// or not an absolute path, which the XDG rules say to ignore.
std::string XdgFolder(const char* variable);

// The XDG documents folder of user-dirs.dirs (made when missing), else the
// home folder.
std::string DocumentsFolder(const std::string& home, const std::string& config_home);

// Makes every folder on the way to `path`; false when it is not a folder then.
bool MakeFolders(const std::string& path);

// The run's working folder.
struct RunFolder {
  std::string path;
  bool keep = false;  // one named by WORDSKILLS_WORK stays
};

// WORDSKILLS_WORK's folder (kept), else a new run.XXXXXX folder, locked for
// as long as the run (and the programs it starts) live. False with *error
// and the exit status in *status when there is none.
bool MakeRunFolder(RunFolder* folder, std::string* error, int* status);

// Removes the folders of runs (run.*) in `runs` that are older than a
// minute and whose lock nobody holds.
void SweepRuns(const std::string& runs);

// Links (else copies) the package's data files (games_list::kDataFiles)
// of the data folder into the working folder.
bool LinkDataFiles(const std::string& data, const std::string& work, std::string* error);

// Removes a folder and everything in it (links, not what they lead to).
void RemoveTree(const std::string& path);

}  // namespace driver
