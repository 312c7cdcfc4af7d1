// wordskills: runs the launcher, the game it names, and the launcher again
// with the certificate, in a working folder of its own for each run, until
// the child picks Quit. `wordskills --progress` writes the progress reports.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "driver/exchange.h"
#include "driver/folders.h"
#include "driver/history_file.h"
#include "driver/loop.h"
#include "driver/places.h"
#include "driver/printing.h"
#include "driver/programs.h"
#include "driver/say.h"
#include "driver/settings.h"
#include "driver/word_lists.h"
#include "tools/progress/history.h"
#include "wordskills_version.h"

namespace driver {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

void Export(const char* name, const std::string& value) {
  setenv(name, value.c_str(), 1);
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  char text[16] = "";
  std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
  return text;
}

// A relative destination means the caller's folder.
std::string AbsolutePrinter(const std::string& printer) {
  if (printer == "default" || printer.rfind("|", 0) == 0 || printer.rfind("pdf|", 0) == 0) {
    return printer;
  }
  for (const char* prefix : {"png:", "pdf:", "print:"}) {
    const std::string head = prefix;
    if (printer.rfind(head, 0) == 0) return head + Absolute(printer.substr(head.size()));
  }
  return Absolute(printer);
}

// `--progress --print`: the reports made, then each sent to the printer as
// a certificate is (lp, at true size), in the order made.
int ReportAndPrint(const std::vector<std::string>& reporter) {
  int status = 1;
  const std::string said = Output(reporter, true, &status);
  std::size_t start = 0;
  while (start < said.size()) {
    std::size_t end = said.find('\n', start);
    if (end == std::string::npos) end = said.size();
    const std::string line = said.substr(start, end - start);
    start = end + 1;
    const std::size_t at = line.find(" is in /");
    if (line.rfind("wordskills: ", 0) != 0 || at == std::string::npos) {
      std::fprintf(stderr, "%s\n", line.c_str());  // what the reporter had to say
      continue;
    }
    std::printf("%s\n", line.c_str());
    const std::string path = line.substr(at + 7);
    const int sent = Run({"lp", "-s", "-o", "print-scaling=none", "-t",
                          path.substr(path.rfind('/') + 1), "--", path});
    if (sent != 0) {
      Say("lp could not send " + path + " to the printer" +
          (sent == 127 ? " (there is no lp command)" : ""));
      status = 1;
    } else {
      std::printf("wordskills: %s was sent to the printer\n", path.c_str());
    }
  }
  return status;
}

bool IsReadableFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), R_OK) == 0;
}

// One run of the package in its working folder.
class Session {
 public:
  Session(const Settings& settings, const std::string& data_home)
      : settings_(settings), data_home_(data_home) {}

  int Play();

 private:
  int Finish(int status);
  // Runs a program of the run; a stop before or during it ends the run.
  bool RunProgram(const std::vector<std::string>& command, int* status);
  std::string CertificatePrinter() const;
  // Plays the game; true when it earned a certificate, else *status ends the run.
  bool PlayGame(const games_list::Game& game, int* status);

  const Settings& settings_;
  const std::string data_home_;
  std::string printer_;
  std::string keys_;
  std::string launcher_;
  RunFolder work_;
  bool work_made_ = false;
};

int Session::Finish(int status) {
  if (!keys_.empty()) unlink((keys_ + ".pos").c_str());
  if (work_made_ && !work_.keep) RemoveTree(work_.path);
  return status;
}

bool Session::RunProgram(const std::vector<std::string>& command, int* status) {
  if (Stopped()) return *status = Finish(130), false;
  *status = driver::Run(command);
  if (Stopped()) return *status = Finish(130), false;
  return true;
}

std::string Session::CertificatePrinter() const {
  if (printer_ != "default") return printer_;
  launcher::NameFields names;
  std::string words;
  if (ReadNames(&names)) {
    words = progress::FileWords(std::string(names.first) + " " + names.last);
    while (!words.empty() && words.back() == ' ') words.pop_back();
  }
  return "print:" + DocumentsFolder(settings_.home, settings_.config_home) + "/Certificate " +
         (words.empty() ? "" : words + " ") + Today() + ".pdf";
}

bool Session::PlayGame(const games_list::Game& game, int* status) {
  std::vector<std::string> command;
  const std::string replacement = Variable(ReplacementVariable(game).c_str());
  if (!replacement.empty()) {
    command = {"sh", "-c", replacement};
  } else {
    const std::string program = FindProgram(ProgramFolder(), game.program);
    if (program.empty()) {
      Say("cannot find the program " + std::string(game.program) + " in " + ProgramFolder());
      *status = Finish(1);
      return false;
    }
    command = {program};
  }
  RemoveScore();
  int ended = 0;
  if (!RunProgram(command, status)) return false;
  ended = *status;
  int score = 0;
  int possible = 0;
  const bool left_score = ended == 0 && ReadScore(&score, &possible);
  const AfterGame next = NextAfterGame(ended, left_score);
  if (next.certificate) {
    progress::Game played;
    played.title = game.name;
    played.score = score;
    played.possible = possible;
    ReadPlayRecord(&played);
    RecordGame(data_home_, played);
    return true;
  }
  if (!next.problem.empty()) {
    Say(NoCertificateLine(game, next.problem));
    // On a desktop the family may not see a terminal: a notice on the
    // screen too, where there is a notification service (never waited for).
    const std::string video = Variable("WORDSKILLS_VIDEO");
    if ((video.empty() || video == "window") && OnPath("notify-send")) {
      std::string line = NoCertificateLine(game, next.problem) + ".";
      line[0] = 'T';
      StartDetached({"notify-send", "Word Skills", line});
    }
  }
  *status = Finish(next.status);
  return false;
}

int Session::Play() {
  // Shots land where the caller is, not in the working folder.
  if (Variable("WORDSKILLS_SHOTS").empty()) Export("WORDSKILLS_SHOTS", ".");
  for (const char* setting :
       {"WORDSKILLS_KEYS", "WORDSKILLS_SHOTS", "WORDSKILLS_SOUND_LOG", "WORDSKILLS_VOICE_LOG"}) {
    const std::string value = Variable(setting);
    if (!value.empty()) Export(setting, Absolute(value));
  }
  printer_ = AbsolutePrinter(settings_.printer);
  if (printer_ == "default") {
    unsetenv("WORDSKILLS_PRINTER");
  } else {
    Export("WORDSKILLS_PRINTER", printer_);
  }

  // A key script must be a file whose place takes its .pos file: otherwise
  // each program would replay it from the start, for ever.
  const std::string keys = Variable("WORDSKILLS_KEYS");
  if (!keys.empty()) {
    if (!IsReadableFile(keys)) {
      Say("WORDSKILLS_KEYS: " + keys + " is not a readable file");
      return 2;
    }
    const std::string pos = keys + ".pos";
    unlink(pos.c_str());
    std::FILE* probe = std::fopen(pos.c_str(), "w");
    if (probe == nullptr) {
      Say("WORDSKILLS_KEYS: cannot write " + pos + " beside the script");
      return 2;
    }
    std::fclose(probe);
    unlink(pos.c_str());
  }

  launcher_ = FindProgram(ProgramFolder(), "launcher");
  if (launcher_.empty()) {
    Say("cannot find the program launcher in " + ProgramFolder());
    return 1;
  }
  char data[PATH_MAX];
  struct stat info;
  if (stat(DataFolder().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      realpath(DataFolder().c_str(), data) == nullptr) {
    Say("cannot find the data files in " + DataFolder());
    return 1;
  }

  CatchStops();
  keys_ = keys;
  std::string error;
  int status = 1;
  if (!MakeRunFolder(&work_, &error, &status)) {
    Say(error);
    return Finish(status);
  }
  work_made_ = true;
  if (!LinkDataFiles(data, work_.path, &error)) {
    Say(error);
    return Finish(1);
  }
  // A list chosen that is not there is a setting that cannot be used.
  if (!LinkWordLists(ListFoldersFor(data_home_, data), settings_.lists, work_.path, &error)) {
    Say(error);
    return Finish(2);
  }
  if (chdir(work_.path.c_str()) != 0) return Finish(1);

  // The window's start: only the first program is told; the later ones take
  // the state the one before left (F11, F12).
  if (!settings_.fullscreen.empty()) Export("WORDSKILLS_FULLSCREEN", settings_.fullscreen);
  if (!settings_.mute.empty()) Export("WORDSKILLS_MUTE", settings_.mute);
  // The voice setting holds for every program of the run.
  if (!settings_.voice.empty()) Export("WORDSKILLS_VOICE", settings_.voice);

  bool certificate = false;
  for (;;) {
    std::vector<std::string> command = {launcher_};
    if (certificate) {
      Export("WORDSKILLS_PRINTER", CertificatePrinter());
      command.push_back(kCertificateArgument);
    }
    if (!RunProgram(command, &status)) return status;
    unsetenv("WORDSKILLS_FULLSCREEN");
    unsetenv("WORDSKILLS_MUTE");
    const AfterLauncher next = NextAfterLauncher(status);
    if (!next.play) {
      if (!next.line.empty()) Say(next.line);
      return Finish(next.status);
    }
    certificate = PlayGame(games_list::kGames[next.game], &status);
    if (!certificate) return status;
  }
}

int Main(int argc, char** argv) {
  Settings settings;
  std::string error;
  if (!ReadSettings(std::vector<std::string>(argv + 1, argv + argc), std::getenv, &settings,
                    &error)) {
    Say(error);
    return 2;
  }
  if (settings.action == Action::kHelp) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (settings.action == Action::kVersion) {
    std::printf("wordskills %s\n", WORDSKILLS_VERSION);
#ifndef WORDSKILLS_HAVE_VOICE
    std::printf("built without a voice (libespeak-ng): the texts are not read aloud\n");
#endif
    return 0;
  }
  // The programs work in the run's folder: they see the home as an
  // absolute path too.
  Export("HOME", settings.home);

  // What the family keeps: the history of games played, and its word lists.
  std::string data_home = XdgFolder("XDG_DATA_HOME");
  if (data_home.empty()) data_home = settings.home + "/.local/share";
  data_home += "/wordskills";
  if (settings.action == Action::kWords) {
    return CopyWordList(ListFoldersFor(data_home, DataFolder()), settings.words_game);
  }
  if (settings.action == Action::kCheckWords) {
    const std::string temporary = Variable("TMPDIR");
    return CheckWordList(settings.check_words, ProgramFolder(),
                         temporary.empty() || temporary[0] != '/' ? "/tmp" : temporary);
  }

  // A bare printer name is a print queue; the paper follows the queue's.
  std::string queue;
  if (!ChoosePrintQueue(&settings, !Variable("WORDSKILLS_PRINTER").empty(), &queue, &error)) {
    Say(error);
    return 2;
  }
  if (!queue.empty()) Export("LPDEST", queue);
  if (settings.paper.empty()) {
    settings.paper = ChoosePaper(
        queue, settings.printer == "default" || settings.printer.rfind("print:", 0) == 0);
  }
  Export("WORDSKILLS_PAPER", settings.paper);

  if (settings.action == Action::kProgress) {
    const std::string reporter = FindProgram(ProgramFolder(), "wsprogress");
    if (reporter.empty()) {
      Say("cannot find the program wsprogress in " + ProgramFolder());
      return 1;
    }
    const std::string documents = DocumentsFolder(settings.home, settings.config_home);
    std::vector<std::string> args = {reporter};
    if (settings.class_files.empty()) {
      args.insert(args.end(), {HistoryPath(data_home), documents, settings.paper});
      if (!settings.progress_child.empty()) args.push_back(settings.progress_child);
    } else {
      args.insert(args.end(), {"--class", documents, settings.paper});
    }
    for (const auto& [option, value] :
         {std::pair{"--since", &settings.since}, std::pair{"--until", &settings.until}}) {
      if (!value->empty()) args.insert(args.end(), {option, *value});
    }
    args.insert(args.end(), settings.class_files.begin(), settings.class_files.end());
    if (settings.print_report) return ReportAndPrint(args);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    execv(reporter.c_str(), argv.data());
    Say("cannot run " + reporter);
    return 126;
  }
  if (settings.intro == "short") Export("WORDSKILLS_INTRO", "short");
  Session run(settings, data_home);
  return run.Play();
}

}  // namespace

}  // namespace driver

int main(int argc, char** argv) {
  return driver::Main(argc, argv);
}
