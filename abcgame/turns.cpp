// The turns file: one turn a line under "level 1", "level 2" and "level 3",
// one praise word a line under "praise", notes after "#". Every line is
// checked as it is read, so a mistake in the file is named with its line
// instead of showing up as a strange turn.
#include "abcgame/turns.h"

#include "gamekit/attempt.h"
#include "gamekit/data_lines.h"
#include "platform/files.h"

namespace abcgame {

// Reads the turns file into TurnItems, TurnCounts and gamekit::PraiseWords, and decides which of
// two items comes first. LoadTurnsFrom fetches the text and hands it to ParseTurns, which empties
// the tables, walks the lines while remembering the current section, and stores a turn only after
// TurnFault finds nothing wrong with it. ComesBefore serves both TurnFault, to find equal items,
// and AbcOrder, to sort them. When ParseTurns refuses a text, the tables are left empty, not half
// filled; when the file cannot be read or is too long, they stay as they were.
std::string TurnItems[gamekit::kLevels + 1][kTurnCapacity + 1][kItems + 1];
int TurnCounts[gamekit::kLevels + 1];

namespace {

// One past the last level, so that a single variable can hold the section: 0 for none yet, 1 to
// kLevels for a level, this for praise.
constexpr int kPraiseSection = gamekit::kLevels + 1;

// A carriage return counts as blank, so one left at a line's end does not become part of the last
// word.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}
bool IsSmall(char c) {
  return c >= 'a' && c <= 'z';
}
bool IsCapital(char c) {
  return c >= 'A' && c <= 'Z';
}
char Small(char c) {
  return IsCapital(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

// The blank-separated words of a line; false when there are more than fit.
bool SplitLine(std::string_view line, std::string words[], int capacity, int* count) {
  *count = 0;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at >= line.size()) break;
    const size_t start = at;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    // Tested only once a further word has been found, so blanks after the last word do no harm. On
    // false the first `capacity` words are filled in and *count equals capacity: a line of five
    // words gives a count of 4, and only the result tells it from a line of four.
    if (*count == capacity) return false;
    words[(*count)++] = std::string(line.substr(start, at - start));
  }
  return true;
}

void ClearTurns() {
  for (auto& level : TurnItems) {
    for (auto& turn : level) {
      for (std::string& item : turn) item.clear();
    }
  }
  for (int& count : TurnCounts) count = 0;
  for (std::string& praise : gamekit::PraiseWords) praise.clear();
}

// The line without the blanks at its ends.
std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  return line;
}

// Always false, so that a caller can set the fault, empty the tables and refuse in one return
// statement.
bool Fail(std::string* fault, int line_number, const std::string& what) {
  *fault = gamekit::FileLineError(kTurnFile, line_number, what);
  ClearTurns();
  return false;
}

}  // namespace

bool ComesBefore(std::string_view a, std::string_view b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (Small(a[i]) != Small(b[i])) return Small(a[i]) < Small(b[i]);
  }
  // No letter differed, so the shorter one wins: "ant" comes before "antler" (3 < 6). For equal
  // words this is false both ways round, which TurnFault relies on to find repeats.
  return a.size() < b.size();
}

void AbcOrder(const std::string items[kItems + 1], int order[kItems + 1]) {
  order[0] = 0;
  for (int n = 1; n <= kItems; ++n) {
    // Insertion: the item goes before the first placed one it comes before.
    int at = n;
    // For dog, ant, cat, bee, order[1..n] grows as 1; 2 1; 2 3 1; 2 4 3 1. Later numbers move up
    // one place to make room.
    while (at > 1 && ComesBefore(items[n], items[order[at - 1]])) {
      order[at] = order[at - 1];
      --at;
    }
    order[at] = n;
  }
}

std::string TurnFault(int level, const std::string items[kItems + 1]) {
  for (int n = 1; n <= kItems; ++n) {
    const std::string& item = items[n];
    if (level == 1) {
      if (item.size() != 1 || !IsCapital(item[0])) {
        return "\"" + item + "\" is not a capital letter (level 1 has letters)";
      }
      // The word rules below want small letters and would refuse each capital.
      continue;
    }
    if (item.empty() || item.size() > static_cast<size_t>(kItemLength)) {
      return "\"" + item + "\" is not a word of 1 to " + std::to_string(kItemLength) + " letters";
    }
    for (char c : item) {
      if (!IsSmall(c)) return "\"" + item + "\" is not written in small letters a to z";
    }
  }
  // Pairs are compared only after every item has passed the checks above, so each has a first
  // letter to read here.
  for (int m = 1; m <= kItems; ++m) {
    for (int n = m + 1; n <= kItems; ++n) {
      // Neither comes first, so the two are equal and the turn would have two right orders.
      if (!ComesBefore(items[m], items[n]) && !ComesBefore(items[n], items[m])) {
        return "\"" + items[m] + "\" comes twice";
      }
      const bool same_first = items[m][0] == items[n][0];
      if (level == 2 && same_first) {
        return "\"" + items[m] + "\" and \"" + items[n] +
               "\" start with the same letter (level 2 has different first letters)";
      }
      if (level == 3 && !same_first) {
        return "\"" + items[m] + "\" and \"" + items[n] +
               "\" start with different letters (level 3 has one first letter)";
      }
    }
  }
  return "";
}

bool ParseTurns(std::string_view text, std::string* fault) {
  ClearTurns();
  if (!gamekit::OnlyShownLetters(kTurnFile, text, fault)) return false;
  int level = 0;  // the section: a level, or kPraiseSection
  int praise_count = 0;
  const bool whole = gamekit::ForEachLine(text, [&](int line_number, std::string_view line) {
    std::string words[kItems + 1];
    int count = 0;
    // The result is not acted on yet: a note or a praise line may have more than four words.
    // Passing words + 1 puts the first word at index 1, as TurnItems and TurnFault number them.
    const bool fits = SplitLine(line, words + 1, kItems, &count);
    // "#" starts a note only at the front of a line. After a turn it counts as a further word, and
    // the line is refused.
    if (count == 0 || words[1][0] == '#') return true;
    // Looked for in every section, so no turn or praise line can begin with the word "level". A
    // level's heading may come again later; its turns are then added to those already read.
    if (words[1] == "level") {
      if (count != 2 || words[2].size() != 1 || words[2][0] < '1' || words[2][0] > '3') {
        return Fail(fault, line_number,
                    "a level line reads \"level 1\", \"level 2\" or \"level 3\"");
      }
      level = words[2][0] - '0';
      return true;
    }
    // Only when alone on its line; with more words after it, "praise" is read as an ordinary word
    // of the section.
    if (words[1] == "praise" && count == 1) {
      level = kPraiseSection;
      return true;
    }
    if (level == kPraiseSection) {
      // The whole line is one praise, so "Nice going!" keeps its inner blank.
      const std::string_view praise = Trimmed(line);
      if (praise.size() > static_cast<size_t>(kPraiseLength)) {
        return Fail(fault, line_number,
                    "a praise word has at most " + std::to_string(kPraiseLength) + " letters");
      }
      if (praise_count == gamekit::kPraiseCount) {
        return Fail(fault, line_number,
                    "there are only " + std::to_string(gamekit::kPraiseCount) + " praise words");
      }
      gamekit::PraiseWords[++praise_count] = std::string(praise);
      return true;
    }
    if (level == 0) return Fail(fault, line_number, "a turn before the first \"level\" line");
    if (!fits || count != kItems) {
      return Fail(fault, line_number, "a turn has four letters or words");
    }
    const std::string problem = TurnFault(level, words);
    if (!problem.empty()) return Fail(fault, line_number, problem);
    // Tested before the count goes up, so `turn` is at most kTurnCapacity, the last index of the
    // table.
    if (TurnCounts[level] == kTurnCapacity) {
      return Fail(fault, line_number,
                  "level " + std::to_string(level) + " has more than " +
                      std::to_string(kTurnCapacity) + " turns");
    }
    const int turn = ++TurnCounts[level];
    for (int n = 1; n <= kItems; ++n) TurnItems[level][turn][n] = words[n];
    return true;
  });
  if (!whole) return false;
  // Too few turns or praise words can be known only at the end of the text; no single line is at
  // fault, hence line number 0.
  for (int l = 1; l <= gamekit::kLevels; ++l) {
    if (TurnCounts[l] < kMinTurns) {
      *fault = gamekit::FileLineError(kTurnFile, 0,
                                      "level " + std::to_string(l) + " has " +
                                          std::to_string(TurnCounts[l]) +
                                          " turns; it needs at least " + std::to_string(kMinTurns));
      ClearTurns();
      return false;
    }
  }
  // Too many were refused while reading, so here the count can only be short.
  if (praise_count != gamekit::kPraiseCount) {
    *fault = gamekit::FileLineError(kTurnFile, 0,
                                    "there are " + std::to_string(gamekit::kPraiseCount) +
                                        " praise words under \"praise\", not " +
                                        std::to_string(praise_count));
    ClearTurns();
    return false;
  }
  return true;
}

bool LoadTurns(std::string* fault) {
  return LoadTurnsFrom(kTurnFile, fault);
}

bool LoadTurnsFrom(std::string_view file, std::string* fault) {
  // One byte more than the limit tells a file that is too long.
  std::string text;
  std::string refusal;
  const std::string name(file);
  if (!vpc::ReadDataFile(file, kTurnFileLimit + 1, &text, &refusal)) {
    *fault = "cannot read " + name + (refusal.empty() ? "" : ": " + refusal);
    return false;
  }
  if (text.size() > kTurnFileLimit) {
    *fault = name + " is longer than " + std::to_string(kTurnFileLimit / 1024) + " KB";
    return false;
  }
  return ParseTurns(text, fault);
}

}  // namespace abcgame
