/*
 * Adapts the shared test_common::RunProgram to these tests: each run gets its key script, working
 * folder and printer setting from a Folder, and the text helpers pick messages out of the captured
 * output.
 */
#include "tests/reliability/reliability_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace reliability {

Folder::Folder() : ScratchFolder("reliability.", "work") {
  chmod(root().c_str(), 0777);  // a program run as nobody keeps its .pos file here
  LinkPictures();
}

// Options is taken by value, so the additions below never reach the caller's copy.
Result RunProgram(const std::string& program, const Folder& folder, Options options) {
  const std::string keys_path = folder.root() + "/keys.txt";
  std::ofstream(keys_path, std::ios::binary) << options.keys;
  unlink((keys_path + ".pos").c_str());
  // Removed before the start, so that a shot from an earlier run cannot pass for this one's.
  folder.Remove("ready.png");
  options.folder = folder.work();
  options.env.insert(options.env.begin(),
                     {"WORDSKILLS_KEYS=" + keys_path, "WORDSKILLS_PRINTER=printer.bin"});
  if (options.terminate_when_ready) options.ready_file = folder.File("ready.png");
  return test_common::RunProgram(program, options);
}

std::string Launcher() {
  return LAUNCHER_PROGRAM;
}
std::string AffixGame() {
  return AFFIXGAME_PROGRAM;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line != "\r") lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> Reports(const std::string& out) {
  std::vector<std::string> reports;
  for (const std::string& line : Lines(out)) {
    // Each start is sought separately, so "xx Error: Cannot load a" yields two entries, "Cannot
    // load a" and then "Error: Cannot load a".
    for (const char* start : {"Cannot load", "UNCOMPRESS", "Error"}) {
      const size_t at = line.find(start);
      if (at != std::string::npos) reports.push_back(line.substr(at));
    }
  }
  return reports;
}

}  // namespace reliability
