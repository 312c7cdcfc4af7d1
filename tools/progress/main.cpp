// wsprogress: the progress report, one PDF page per child, from the history
// of games the driver keeps. The driver runs it for `wordskills --progress`.
//
//   wsprogress HISTORY.csv FOLDER a4|letter
//
// Each report is FOLDER/"Progress FIRST LAST YYYY-MM-DD.pdf" (made again the
// same day, it replaces that day's). Exit status 0, 1 when there is nothing
// to report or a file cannot be read or written, 2 on a wrong command line.
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/printer/output_file.h"
#include "tools/progress/history.h"
#include "tools/progress/report.h"

namespace {

constexpr char kMe[] = "wordskills";

std::string Today() {
  std::time_t now = std::time(nullptr);
  char text[16] = "";
  std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
  return text;
}

// The child's name as a file name, never empty.
std::string ChildFileWords(const std::string& child) {
  const std::string words = progress::FileWords(child);
  return words.empty() ? "child" : words;
}

int Fail(const std::string& line) {
  std::fprintf(stderr, "%s: %s\n", kMe, line.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::string(argv[3]) != "a4" && std::string(argv[3]) != "letter")) {
    std::fprintf(stderr, "usage: wsprogress HISTORY.csv FOLDER a4|letter\n");
    return 2;
  }
  const std::string history_path = argv[1];
  const std::string folder = argv[2];
  const progress::Paper paper = std::string(argv[3]) == "a4" ? progress::kA4 : progress::kLetter;

  progress::History history;
  std::string error;
  const bool played = access(history_path.c_str(), F_OK) == 0;
  if (played && !progress::ReadHistory(history_path, &history, &error)) return Fail(error);
  if (history.skipped_lines > 0) {
    std::fprintf(stderr, "%s: %d line%s of %s %s not a game and %s left out\n", kMe,
                 history.skipped_lines, history.skipped_lines == 1 ? "" : "s", history_path.c_str(),
                 history.skipped_lines == 1 ? "is" : "are",
                 history.skipped_lines == 1 ? "was" : "were");
  }
  if (history.games.empty()) {
    return Fail("no games have been played yet, so there is no progress to report (" +
                history_path + ")");
  }
  const std::string today = Today();
  const std::string footer =
      "Made by Word Skills on " + progress::LongDate(today) + " from " + history_path;
  int status = 0;
  for (const std::string& child : progress::Children(history)) {
    std::vector<progress::Game> games;
    for (const progress::Game& game : history.games) {
      if (progress::ChildOf(game) == child) games.push_back(game);
    }
    const std::string path = folder + "/Progress " + ChildFileWords(child) + " " + today + ".pdf";
    vpc::OutputFile output;
    if (!vpc::OutputOpen(path, &output, &error)) {
      status = Fail(error);
      continue;
    }
    if (!progress::WriteReport(child, games, paper, footer, output.file, &error)) {
      vpc::OutputAbandon(&output);
      status = Fail(error);
      continue;
    }
    if (!vpc::OutputCommit(&output, &error)) {
      status = Fail(error);
      continue;
    }
    std::printf("%s: the progress report of %s is in %s\n", kMe, child.c_str(), path.c_str());
  }
  return status;
}
