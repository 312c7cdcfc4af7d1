// wsprogress: the progress report, one PDF page per child, from the history
// of games the driver keeps. The driver runs it for `wordskills --progress`.
//
//   wsprogress HISTORY.csv FOLDER a4|letter [CHILD]
//
// Each report is FOLDER/"Progress FIRST LAST YYYY-MM-DD.pdf" (made again the
// same day, it replaces that day's); two children whose names make the same
// file words get "Progress NAME (2) ...". At most 200 reports are made in a
// run (those who played last); CHILD ("First Last") makes that one only.
// Exit status 0, 1 when there is nothing to report or a file cannot be read
// or written, 2 on a wrong command line, 130 when a signal ended it (the
// report being written is removed).
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "platform/printer/output_file.h"
#include "tools/progress/history.h"
#include "tools/progress/report.h"

namespace {

constexpr char kMe[] = "wordskills";
constexpr std::size_t kMostReports = 200;

// The temporary file being written, for the signal handler: a fixed buffer,
// as nothing else may be touched there.
char g_temporary[4096] = "";

void EndAtSignal(int) {
  if (g_temporary[0] != '\0') unlink(g_temporary);
  _exit(130);
}

void EndAtSignals() {
  struct sigaction action {};
  action.sa_handler = EndAtSignal;
  sigfillset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

std::string Today() {
  std::time_t now = std::time(nullptr);
  char text[16] = "";
  std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
  return text;
}

// The report's temporary file is made and named for the handler while no
// signal can come, so that the handler never misses it or sees half a name.
// Nothing is ever written through what is at the report's name.
bool OpenReport(const std::string& path, vpc::OutputFile* output, std::string* error) {
  sigset_t all;
  sigset_t saved;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &saved);
  const bool opened = vpc::OutputOpen(path, output, error, vpc::OutputRule::kFilesOnly);
  const std::size_t length = std::min(output->temporary.size(), sizeof g_temporary - 1);
  std::memcpy(g_temporary, output->temporary.data(), length);
  g_temporary[length] = '\0';
  sigprocmask(SIG_SETMASK, &saved, nullptr);
  return opened;
}

void ForgetTemporary() {
  sigset_t all;
  sigset_t saved;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &saved);
  g_temporary[0] = '\0';
  sigprocmask(SIG_SETMASK, &saved, nullptr);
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

// The children to report on: `only` if given, else at most kMostReports,
// those who played last, in the order they first played.
std::vector<std::string> ChildrenToReport(const progress::History& history,
                                          const std::string& only) {
  std::vector<std::string> children = progress::Children(history);
  if (!only.empty()) {
    const bool played = std::find(children.begin(), children.end(), only) != children.end();
    return played ? std::vector<std::string>{only} : std::vector<std::string>{};
  }
  if (children.size() <= kMostReports) return children;
  std::map<std::string, std::size_t> last_game;
  for (std::size_t i = 0; i < history.games.size(); ++i) {
    last_game[progress::ChildOf(history.games[i])] = i;
  }
  std::vector<std::size_t> lasts;
  for (const auto& [child, last] : last_game) lasts.push_back(last);
  std::sort(lasts.begin(), lasts.end());
  const std::size_t cut = lasts[lasts.size() - kMostReports];
  std::fprintf(stderr,
               "%s: %zu children have played; reports are made for the %zu who played last "
               "(wordskills --progress \"FIRST LAST\" makes one child's)\n",
               kMe, children.size(), kMostReports);
  std::vector<std::string> chosen;
  for (const std::string& child : children) {
    if (last_game[child] >= cut) chosen.push_back(child);
  }
  return chosen;
}

int main(int argc, char** argv) {
  if ((argc != 4 && argc != 5) ||
      (std::string(argv[3]) != "a4" && std::string(argv[3]) != "letter")) {
    std::fprintf(stderr, "usage: wsprogress HISTORY.csv FOLDER a4|letter [CHILD]\n");
    return 2;
  }
  EndAtSignals();
  const std::string only = argc == 5 ? argv[4] : "";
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
  for (const std::string& note : history.notes) std::fprintf(stderr, "%s: %s\n", kMe, note.c_str());
  if (history.games.empty()) {
    return Fail("no games have been played yet, so there is no progress to report (" +
                history_path + ")");
  }
  const std::string today = Today();
  const std::string footer =
      "Made by Word Skills on " + progress::LongDate(today) + " from " + history_path;
  const std::vector<std::string> children = ChildrenToReport(history, only);
  if (children.empty()) return Fail(only + " has played no game in " + history_path);
  // "Anna" and "Anna." are two children: each has a file of their own,
  // numbered in the order they first played, whoever is reported on.
  std::map<std::string, std::string> file_words;
  std::map<std::string, int> file_words_taken;
  for (const std::string& child : progress::Children(history)) {
    std::string words = ChildFileWords(child);
    if (const int taken = file_words_taken[words]++; taken > 0) {
      words += " (" + std::to_string(taken + 1) + ")";
    }
    file_words[child] = words;
  }
  int status = 0;
  for (const std::string& child : children) {
    std::vector<progress::Game> games;
    for (const progress::Game& game : history.games) {
      if (progress::ChildOf(game) == child) games.push_back(game);
    }
    const std::string path = folder + "/Progress " + file_words[child] + " " + today + ".pdf";
    vpc::OutputFile output;
    if (!OpenReport(path, &output, &error)) {
      status = Fail(error);
      continue;
    }
    const bool written = progress::WriteReport(child, games, paper, footer, output.file, &error);
    if (!written) vpc::OutputAbandon(&output);
    const bool placed = written && vpc::OutputCommit(&output, &error);
    ForgetTemporary();
    if (!placed) {
      status = Fail(error);
      continue;
    }
    std::printf("%s: the progress report of %s is in %s\n", kMe, child.c_str(), path.c_str());
  }
  return status;
}
