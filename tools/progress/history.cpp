#include "tools/progress/history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/core/file_kind.h"

namespace progress {

namespace {

// A line of a game is far shorter; a file without line ends, or without
// end (/dev/zero), is read only this far.
constexpr std::size_t kMostLineBytes = 64 * 1024;
constexpr std::size_t kMostFileBytes = 64 * 1024 * 1024;
constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD
constexpr int kMostScore = 100000;

// A cell that a spreadsheet would take for a formula: "=1+2", "@sum(9)",
// "+cmd|calc". Such a cell is written after an apostrophe, which the
// spreadsheet does not show (and an apostrophe before one is kept the
// same way, so that every text reads back as it was).
bool LooksLikeAFormula(std::string_view text) {
  if (text.empty()) return false;
  if (text[0] == '\'') return LooksLikeAFormula(text.substr(1));
  return text[0] != '\0' && std::strchr("=+-@\t", text[0]) != nullptr;
}

// The fields of one CSV line: commas between, "" a quote inside quotes.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::string Unguarded(const std::string& field) {
  if (field.size() > 1 && field[0] == '\'' &&
      LooksLikeAFormula(std::string_view(field).substr(1))) {
    return field.substr(1);
  }
  return field;
}

// The line as UTF-8: each byte that is not part of a well-formed sequence
// becomes U+FFFD. False when there was such a byte.
bool MadeUtf8(std::string* line) {
  std::string text;
  bool clean = true;
  const std::string& in = *line;
  for (std::size_t i = 0; i < in.size();) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(in[at]); };
    const unsigned char lead = byte(i);
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    bool whole = length > 0 && i + length <= in.size();
    for (std::size_t k = 1; whole && k < length; ++k) whole = (byte(i + k) & 0xC0) == 0x80;
    // Overlong forms, surrogates and values past U+10FFFF.
    if (whole && length == 3) {
      whole = !(lead == 0xE0 && byte(i + 1) < 0xA0) && !(lead == 0xED && byte(i + 1) >= 0xA0);
    }
    if (whole && length == 4) {
      whole = !(lead == 0xF0 && byte(i + 1) < 0x90) && !(lead == 0xF4 && byte(i + 1) >= 0x90);
    }
    if (whole) {
      text.append(in, i, length);
      i += length;
    } else {
      text += kReplacement;
      clean = false;
      ++i;
    }
  }
  if (!clean) *line = text;
  return clean;
}

bool WholeNumber(const std::string& text, int* value) {
  if (text.empty() || text.size() > 6) return false;
  if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return false;
  }
  *value = std::stoi(text);
  return *value <= kMostScore;
}

bool Shaped(const std::string& text, const char* shape) {
  if (text.size() != std::char_traits<char>::length(shape)) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (shape[i] == '9' ? !digit : text[i] != shape[i]) return false;
  }
  return true;
}

std::string CsvField(const std::string& raw) {
  const std::string text = LooksLikeAFormula(raw) ? "'" + raw : raw;
  if (text.find_first_of("\",") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

std::string FormatGame(const Game& game) {
  std::string missed;
  for (const std::string& word : game.missed) {
    if (!missed.empty()) missed += ';';
    for (char c : word) missed += c == ';' || c == '\n' || c == '\r' ? ' ' : c;
  }
  std::string line = game.date;
  for (const std::string* text : {&game.time, &game.first_name, &game.last_name, &game.title}) {
    line += ',';
    line += CsvField(*text);
  }
  for (int value : {game.level, game.words_chosen, game.words_played, game.first_try,
                    game.second_try, game.score, game.possible, game.seconds}) {
    line += ',';
    if (value >= 0) line += std::to_string(value);
  }
  line += game.ended_early ? ",yes," : ",no,";
  line += CsvField(missed);
  return line;
}

namespace {

bool ReadFirstForm(const std::vector<std::string>& fields, Game* game) {
  return WholeNumber(fields[5], &game->score) && WholeNumber(fields[6], &game->possible);
}

bool ReadSecondForm(const std::vector<std::string>& fields, Game* game) {
  int* const numbers[] = {&game->level,     &game->words_chosen, &game->words_played,
                          &game->first_try, &game->second_try,   &game->score,
                          &game->possible,  &game->seconds};
  // Only the score is always known; the rest is empty for a game that did
  // not tell it (a game of the user's own).
  for (std::size_t i = 0; i < 8; ++i) {
    const bool score = i == 5 || i == 6;
    if (fields[5 + i].empty() && !score) continue;
    if (!WholeNumber(fields[5 + i], numbers[i])) return false;
  }
  if (game->level > 3 || game->words_chosen > 10 || game->words_played > 10 ||
      game->first_try + game->second_try > game->words_played) {
    return false;
  }
  if (fields[13] != "yes" && fields[13] != "no") return false;
  game->ended_early = fields[13] == "yes";
  const std::string missed = Unguarded(fields[14]);
  std::size_t start = 0;
  while (start < missed.size()) {
    std::size_t end = missed.find(';', start);
    if (end == std::string::npos) end = missed.size();
    if (end > start) game->missed.push_back(missed.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

// The game on one line, of either form, or false when the line is not one.
bool ParseGame(const std::string& line, Game* game) {
  const std::vector<std::string> fields = Fields(line);
  if ((fields.size() != 7 && fields.size() != 15) || !Shaped(fields[0], "9999-99-99") ||
      !Shaped(fields[1], "99:99:99") || fields[2].empty() || fields[4].empty() ||
      !(fields.size() == 7 ? ReadFirstForm(fields, game) : ReadSecondForm(fields, game))) {
    return false;
  }
  game->date = fields[0];
  game->time = fields[1];
  game->first_name = Unguarded(fields[2]);
  game->last_name = Unguarded(fields[3]);
  game->title = Unguarded(fields[4]);
  return true;
}

std::string Where(const std::string& path, int line_number) {
  return path + ", line " + std::to_string(line_number);
}

// Reads the lines of one file; each ends in a newline but perhaps the last.
class LineReader {
 public:
  LineReader(const std::string& path, History* history) : path_(path), history_(history) {}

  void Take(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      if (bytes[i] == '\n') {
        EndLine(true);
      } else if (line_.size() < kMostLineBytes) {
        line_ += bytes[i];
      } else {
        too_long_ = true;
      }
    }
  }

  // At the end of what is read; `whole_file` false when the file went on.
  void Finish(bool whole_file) {
    if (!whole_file) {
      history_->notes.push_back(path_ + ": only its first " +
                                std::to_string(kMostFileBytes / (1024 * 1024)) + " MB were read");
    } else if (!line_.empty() || too_long_) {
      EndLine(false);
    }
    if (not_utf8_lines_ > 0) {
      const int more = not_utf8_lines_ - 1;
      history_->notes.push_back(
          Where(path_, first_not_utf8_) + ": not UTF-8 text" +
          (more > 0 ? " (nor " + std::to_string(more) + " more line" + (more == 1 ? "" : "s") + ")"
                    : "") +
          "; the letters it cannot show are shown as " + kReplacement);
    }
  }

 private:
  void EndLine(bool ended) {
    ++line_number_;
    std::string line;
    line.swap(line_);
    const bool too_long = too_long_;
    too_long_ = false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The header lines, at the top or where a newer form's lines begin.
    if (!too_long && (line.rfind("date,", 0) == 0 || line.rfind("#", 0) == 0)) return;
    if (line.empty() && !too_long) return;
    Game game;
    const bool utf8 = too_long || MadeUtf8(&line);
    if (!too_long && ParseGame(line, &game)) {
      if (!utf8 && not_utf8_lines_++ == 0) first_not_utf8_ = line_number_;
      history_->games.push_back(game);
    } else if (!ended) {
      // The end of an append that was cut off (a full disk, a size limit).
      history_->notes.push_back(Where(path_, line_number_) +
                                ": the last line is cut short and was left out");
    } else {
      ++history_->skipped_lines;
    }
  }

  const std::string& path_;
  History* history_;
  std::string line_;
  bool too_long_ = false;
  int line_number_ = 0;
  int not_utf8_lines_ = 0;
  int first_not_utf8_ = 0;
};

}  // namespace

bool ReadHistory(const std::string& path, History* history, std::string* error) {
  // Never waits: a FIFO or a device at the history's place is refused.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0) {
    *error = "cannot read " + path + ": " + std::strerror(errno);
    if (fd >= 0) close(fd);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    *error = "cannot read " + path + ": " + vpc::NotARegularFile(info.st_mode);
    close(fd);
    return false;
  }
  LineReader lines(path, history);
  std::size_t total = 0;
  bool failed = false;
  char buffer[65536];
  while (total < kMostFileBytes) {
    const ssize_t got = read(fd, buffer, std::min(sizeof buffer, kMostFileBytes - total));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      failed = got < 0;
      break;
    }
    lines.Take(buffer, static_cast<std::size_t>(got));
    total += static_cast<std::size_t>(got);
  }
  char more = 0;
  const bool whole_file = total < kMostFileBytes || read(fd, &more, 1) == 0;
  close(fd);
  if (failed) {
    *error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  lines.Finish(whole_file);
  // Lines appended by runs that overlapped may come a little out of order.
  const auto earlier = [](const Game& a, const Game& b) {
    return a.date != b.date ? a.date < b.date : a.time < b.time;
  };
  if (!std::is_sorted(history->games.begin(), history->games.end(), earlier)) {
    std::stable_sort(history->games.begin(), history->games.end(), earlier);
  }
  return true;
}

std::string ChildOf(const Game& game) {
  return game.last_name.empty() ? game.first_name : game.first_name + " " + game.last_name;
}

std::vector<std::string> Children(const History& history) {
  std::vector<std::string> children;
  for (const Game& game : history.games) {
    const std::string child = ChildOf(game);
    if (std::find(children.begin(), children.end(), child) == children.end()) {
      children.push_back(child);
    }
  }
  return children;
}

std::string FileWords(const std::string& name) {
  std::string words;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_') {
      words += c;
    }
  }
  return words;
}

int Percent(const Game& game) {
  if (game.possible <= 0) return -1;
  return (std::min(game.score, game.possible) * 100 + game.possible / 2) / game.possible;
}

int FirstTryPercent(const Game& game) {
  if (!LevelKnown(game) || game.words_played <= 0) return -1;
  return (game.first_try * 100 + game.words_played / 2) / game.words_played;
}

}  // namespace progress
