#include "driver/printing.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "driver/programs.h"

namespace driver {

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// "a4" or "letter" for a paper name such as "A4", "iso_a4_210x297mm",
// "na_letter_8.5x11in" or "Letter.Borderless"; "" for any other.
std::string PaperOf(const std::string& name) {
  const std::string lower = Lower(name);
  if (lower.find("a4") != std::string::npos) return "a4";
  if (lower.find("letter") != std::string::npos) return "letter";
  return "";
}

// The media= of lpoptions' answer: "copies=1 media=iso_a4_210x297mm ...".
std::string QueueMedia(const std::string& queue) {
  std::vector<std::string> command = {"env", "LC_ALL=C", "lpoptions"};
  if (!queue.empty()) {
    command.push_back("-p");
    command.push_back(queue);
  }
  std::string answer = " ";
  answer += Output(command);
  const std::size_t at = answer.find(" media=");
  if (at == std::string::npos) return "";
  std::size_t end = answer.find_first_of(" \n", at + 7);
  if (end == std::string::npos) end = answer.size();
  std::string media = answer.substr(at + 7, end - at - 7);
  // A list of media ("A4,tray1") names the paper first.
  return PaperOf(media.substr(0, media.find(',')));
}

std::string PaperFile() {
  const char* conf = std::getenv("PAPERCONF");
  std::ifstream in(conf != nullptr && *conf != '\0' ? conf : "/etc/papersize");
  std::string word;
  while (in >> word) {
    if (word[0] == '#') {
      std::getline(in, word);
      continue;
    }
    return PaperOf(word);
  }
  return "";
}

// The locale's paper (LC_PAPER): 216 mm wide is letter, and so is a
// locale that does not say; anything else is A4.
std::string LocalePaper() {
  const std::string answer = Output({"locale", "-k", "LC_PAPER"});
  // Every width line counts: more than one is no width of 216; an empty one
  // says nothing.
  int widths = 0;
  bool letter_width = false;
  for (const std::string& line : Lines(answer)) {
    if (line.compare(0, 6, "width=") == 0) {
      ++widths;
      letter_width = line.size() == 6 || line.substr(6) == "216";
    }
  }
  return widths == 0 || (widths == 1 && letter_width) ? "letter" : "a4";
}

bool NamesQueue(const std::string& printer) {
  if (printer == "default" || printer.find('/') != std::string::npos) return false;
  for (const char* prefix : {"|", "pdf|", "png:", "pdf:", "print:"}) {
    if (printer.rfind(prefix, 0) == 0) return false;
  }
  return true;
}

}  // namespace

bool ChoosePrintQueue(Settings* settings, bool printer_from_variable, std::string* queue,
                      std::string* error) {
  queue->clear();
  if (printer_from_variable || !NamesQueue(settings->printer)) return true;
  // "lpstat -e" names every destination, one a line.
  std::vector<std::string> queues;
  for (const std::string& line : Lines(Output({"env", "LC_ALL=C", "lpstat", "-e"}))) {
    if (!line.empty() && line.find(' ') == std::string::npos) queues.push_back(line);
  }
  for (const std::string& name : queues) {
    if (name == settings->printer) {
      *queue = name;
      settings->printer = "default";
      return true;
    }
  }
  std::string names;
  for (const std::string& name : queues) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  std::string line = "printer \"";
  line += settings->printer;
  line += "\" is no print queue (";
  line += names.empty() ? std::string("there are none here") : "the queues: " + names;
  line += "); a file is written as ./";
  line += settings->printer;
  *error = line;
  return false;
}

std::string ChoosePaper(const std::string& queue, bool to_queue) {
  if (!queue.empty() || to_queue) {
    const std::string media = QueueMedia(queue);
    if (!media.empty()) return media;
  }
  const char* size = std::getenv("PAPERSIZE");
  if (size != nullptr && !PaperOf(size).empty()) return PaperOf(size);
  const std::string file = PaperFile();
  if (!file.empty()) return file;
  return LocalePaper();
}

}  // namespace driver
