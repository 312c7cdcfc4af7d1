// wsprogress: the progress report, one PDF page per child, from the history
// of games the driver keeps. The driver runs it for `wordskills --progress`.
//
//   wsprogress HISTORY.csv FOLDER a4|letter [CHILD] [--since DATE] [--until DATE]
//   wsprogress --class FOLDER a4|letter [--since DATE] [--until DATE] HISTORY.csv...
//
// DATE is YYYY-MM-DD; only the games from --since to --until (both days
// included) count. The class page, FOLDER/"Class YYYY-MM-DD.pdf", has a row
// for each child of the histories, with the week up to --until (or today).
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
#include "tools/progress/class_page.h"
#include "tools/progress/history.h"
#include "tools/progress/report.h"
#include "tools/progress/summary.h"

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

namespace {

bool IsDate(const std::string& text) {
  double day = 0;
  return text.size() == 10 && progress::DayNumber(text, "", &day) &&
         progress::DateOfDay(static_cast<long>(day)) == text;
}

struct Request {
  bool class_page = false;
  std::string folder;
  std::string paper;
  std::string only;
  std::string since;
  std::string until;
  std::vector<std::string> histories;
};

// False with the line to say when the command line is not one.
bool ReadRequest(int argc, char** argv, Request* request, std::string* error) {
  std::vector<std::string> plain;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--class") {
      request->class_page = true;
    } else if (arg == "--since" || arg == "--until") {
      if (i + 1 >= argc || !IsDate(argv[i + 1])) {
        *error = arg + " needs a date, YYYY-MM-DD" +
                 (i + 1 < argc ? std::string(", not \"") + argv[i + 1] + "\"" : std::string());
        return false;
      }
      (arg == "--since" ? request->since : request->until) = argv[++i];
    } else {
      plain.push_back(arg);
    }
  }
  if (plain.size() < 3 || (!request->class_page && plain.size() > 4)) {
    *error =
        "usage: wsprogress HISTORY.csv FOLDER a4|letter [CHILD] [--since DATE] "
        "[--until DATE]\n       wsprogress --class FOLDER a4|letter [--since DATE] "
        "[--until DATE] HISTORY.csv...";
    return false;
  }
  std::size_t next = 0;
  if (!request->class_page) request->histories.push_back(plain[next++]);
  request->folder = plain[next++];
  request->paper = plain[next++];
  if (request->paper != "a4" && request->paper != "letter") {
    *error = "the paper is a4 or letter, not \"" + request->paper + "\"";
    return false;
  }
  if (request->class_page) {
    request->histories.assign(plain.begin() + static_cast<long>(next), plain.end());
  } else if (next < plain.size()) {
    request->only = plain[next];
  }
  if (!request->since.empty() && !request->until.empty() && request->since > request->until) {
    *error = "--since " + request->since + " comes after --until " + request->until;
    return false;
  }
  return true;
}

void SayWhatWasLeftOut(const std::string& path, const progress::History& history) {
  if (history.skipped_lines > 0) {
    std::fprintf(stderr, "%s: %d line%s of %s %s not a game and %s left out\n", kMe,
                 history.skipped_lines, history.skipped_lines == 1 ? "" : "s", path.c_str(),
                 history.skipped_lines == 1 ? "is" : "are",
                 history.skipped_lines == 1 ? "was" : "were");
  }
  for (const std::string& note : history.notes) std::fprintf(stderr, "%s: %s\n", kMe, note.c_str());
}

// The class page of several histories; a file that cannot be read is said
// and left out.
int MakeClassPage(const Request& request, progress::Paper paper) {
  std::vector<progress::Game> games;
  int status = 0;
  for (const std::string& path : request.histories) {
    progress::History history;
    std::string error;
    if (!progress::ReadHistory(path, &history, &error)) {
      status = Fail(error + "; its children are not on the class page");
      continue;
    }
    SayWhatWasLeftOut(path, history);
    games.insert(games.end(), history.games.begin(), history.games.end());
  }
  games = progress::Between(games, request.since, "");
  if (games.empty()) return Fail("no games in the histories, so there is no class page");
  const std::string today = request.until.empty() ? Today() : request.until;
  double today_day = 0;
  progress::DayNumber(today, "", &today_day);
  const std::string week_start =
      std::max(request.since, progress::DateOfDay(static_cast<long>(today_day) - 6));
  const std::vector<progress::ClassRow> rows = progress::ClassRows(games, week_start, today);
  const std::string path = request.folder + "/Class " + today + ".pdf";
  const std::string footer = "Made by Word Skills on " + progress::LongDate(Today()) + " from " +
                             std::to_string(request.histories.size()) +
                             (request.histories.size() == 1 ? " history" : " histories");
  vpc::OutputFile output;
  std::string error;
  if (!OpenReport(path, &output, &error)) return Fail(error);
  const bool written =
      progress::WriteClassPage(rows, week_start, today, paper, footer, output.file, &error);
  if (!written) vpc::OutputAbandon(&output);
  const bool placed = written && vpc::OutputCommit(&output, &error);
  ForgetTemporary();
  if (!placed) return Fail(error);
  std::printf("%s: the class page (%zu children) is in %s\n", kMe, rows.size(), path.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Request request;
  std::string error;
  if (!ReadRequest(argc, argv, &request, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  EndAtSignals();
  const progress::Paper paper = request.paper == "a4" ? progress::kA4 : progress::kLetter;
  if (request.class_page) return MakeClassPage(request, paper);
  const std::string only = request.only;
  const std::string history_path = request.histories[0];
  const std::string folder = request.folder;

  progress::History history;
  const bool played = access(history_path.c_str(), F_OK) == 0;
  if (played && !progress::ReadHistory(history_path, &history, &error)) return Fail(error);
  SayWhatWasLeftOut(history_path, history);
  if (history.games.empty()) {
    return Fail("no games have been played yet, so there is no progress to report (" +
                history_path + ")");
  }
  if (!request.since.empty() || !request.until.empty()) {
    history.games = progress::Between(history.games, request.since, request.until);
    if (history.games.empty()) {
      return Fail("no games were played " +
                  (request.since.empty() ? "" : "from " + progress::LongDate(request.since)) +
                  (request.since.empty() || request.until.empty() ? "" : " ") +
                  (request.until.empty() ? "" : "until " + progress::LongDate(request.until)) +
                  " (" + history_path + ")");
    }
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
