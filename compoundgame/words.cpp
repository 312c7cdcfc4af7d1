// The data file: title, instructions, praise, and the words of the three
// levels with the other words of their lists and the clues. It is checked
// whole when the game starts, so that a teacher's edit that would break a
// screen is named with its line instead.
#include <cstdio>
#include <string>
#include <vector>

#include "compoundgame/game.h"
#include "platform/files.h"

namespace compoundgame {

// These tables are both the result of a parse and part of its working state: the parser reads
// InstructionCount and LevelNames back to find too many instructions or a repeated level. Levels
// and the words in them count from 1, leaving entry 0 empty, while InstructionTexts counts from 0.
std::string Title;
std::string InstructionTexts[kInstructionCapacity];
int InstructionCount = 0;
std::string LevelNames[kLevels + 1];
CompoundWord Words[kLevels + 1][kWordsPerLevel + 1];

namespace {

constexpr size_t kFileLimit = 64 * 1024;  // the file is a few kilobytes

// A carriage return is dropped only at the end, so lines ending in CR LF read the same as those
// ending in LF. Text that is all blanks gives an empty string.
std::string Trim(std::string_view text) {
  size_t from = 0;
  size_t to = text.size();
  while (from < to && (text[from] == ' ' || text[from] == '\t')) ++from;
  while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t' || text[to - 1] == '\r')) --to;
  return std::string(text.substr(from, to - from));
}

// Empty parts are kept, so "a||b" gives "a", "" and "b", and an empty text gives one empty part.
// Callers rely on this to check the number of fields and to refuse an empty one.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find(separator, from);
    parts.push_back(Trim(text.substr(from, at == std::string_view::npos ? at : at - from)));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

// The rows PrintWrapped would print the text in at that width; 0 when it
// could not break it.
int WrappedRows(std::string_view text, int width) {
  int rows = 1;
  // A text of width - 1 letters is the longest that stays on one row, which is why the messages
  // name one letter less than the width. With width 27 and 30 letters whose last break in the
  // first 27 is a space at index 20, p stops at 21, 9 letters remain and the result is 2.
  while (text.size() >= static_cast<size_t>(width)) {
    size_t p = static_cast<size_t>(width);
    while (p >= 1 && text[p - 1] != ' ' && text[p - 1] != '-') --p;
    // No space or hyphen in reach. Going on would remove nothing and loop forever.
    if (p == 0) return 0;
    text.remove_prefix(p);
    ++rows;
  }
  return rows;
}

bool IsPart(const std::string& part) {
  if (part.empty() || part.size() > static_cast<size_t>(kLongestPart)) return false;
  for (char c : part) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

// Takes the lines in file order through Line, then Finish once for what only the whole file can
// show. A "level N" line sets level_, and the word lines after it go to that level. Each parse
// needs a new Parser and cleared tables, since counts_, praise_ and the tables all carry over from
// line to line.
class Parser {
 public:
  bool Line(int number, std::string_view raw) {
    line_ = number;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') return true;
    // Word lines are recognised only after a level line, so WordLine can index by level_ without
    // checking it. From then on, any line with "=" is taken as a word line, even if it also has a
    // colon.
    if (level_ == 0 || line.find('=') == std::string::npos) return Setting(line);
    return WordLine(line);
  }

  bool Finish() {
    line_ = 0;  // what is missing belongs to no line
    if (Title.empty()) return Fail("the title is missing");
    if (InstructionCount == 0) return Fail("the instructions are missing");
    if (!praise_) return Fail("the praise words are missing");
    for (int level = 1; level <= kLevels; ++level) {
      // Too many words were already refused in WordLine, so this finds levels that are short. A
      // level without a heading has 0 words and is caught here too.
      if (counts_[level] != kWordsPerLevel) {
        return Fail("level " + std::to_string(level) + " has " + std::to_string(counts_[level]) +
                    " words, not " + std::to_string(kWordsPerLevel));
      }
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  bool Fail(const std::string& what) {
    error_ = FileLineError(kDataFile, line_, what);
    return false;
  }

  bool Setting(const std::string& line) {
    // Only the first colon separates, so a value may contain colons itself.
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return Fail("neither a setting nor a word line");
    const std::string key = Trim(std::string_view(line).substr(0, colon));
    const std::string value = Trim(std::string_view(line).substr(colon + 1));
    if (key == "title") {
      if (value.empty() || value.size() > static_cast<size_t>(kLongestTitle)) {
        return Fail("the title must have 1 to " + std::to_string(kLongestTitle) + " letters");
      }
      Title = value;
      return true;
    }
    if (key == "instruction") {
      if (InstructionCount == kInstructionCapacity) {
        return Fail("more than " + std::to_string(kInstructionCapacity) + " instructions");
      }
      const int rows = WrappedRows(value, kInstructionWidth);
      // WrappedRows gives 1 for an empty text, so emptiness needs its own test.
      if (value.empty() || rows == 0 || rows > 2) {
        return Fail("an instruction must fit two rows of " + std::to_string(kInstructionWidth - 1) +
                    " letters");
      }
      InstructionTexts[InstructionCount++] = value;
      return true;
    }
    if (key == "praise") {
      const std::vector<std::string> words = Split(value, '|');
      if (static_cast<int>(words.size()) != kPraiseCount) {
        return Fail("there must be " + std::to_string(kPraiseCount) + " praise words");
      }
      for (int i = 0; i < kPraiseCount; ++i) {
        if (words[i].empty() || words[i].size() > static_cast<size_t>(kPraiseLength)) {
          return Fail("a praise word has 1 to " + std::to_string(kPraiseLength) + " letters");
        }
        PraiseWords[i + 1] = words[i];
      }
      praise_ = true;
      return true;
    }
    // Exactly one space and one digit are accepted, and the digit's range keeps level_ inside
    // counts_, LevelNames and Words.
    if (key.size() == 7 && key.compare(0, 6, "level ") == 0 && key[6] >= '1' &&
        key[6] <= '0' + kLevels) {
      level_ = key[6] - '0';
      // The name is tested as well as the count, so a repeated heading is refused even when no
      // word has come between the two.
      if (counts_[level_] != 0 || !LevelNames[level_].empty()) return Fail("the level comes twice");
      if (value.empty() || value.size() > static_cast<size_t>(kLongestLevelName)) {
        return Fail("a level's name has 1 to " + std::to_string(kLongestLevelName) + " letters");
      }
      LevelNames[level_] = value;
      return true;
    }
    return Fail("unknown setting \"" + key + "\"");
  }

  // Three other parts, none of them the right one and no two the same.
  bool Others(const std::string& field, const std::string& right, std::string* others) {
    const std::vector<std::string> parts = Split(field, ',');
    if (static_cast<int>(parts.size()) != kOtherWords) {
      return Fail("a list needs " + std::to_string(kOtherWords) + " other words");
    }
    for (int i = 0; i < kOtherWords; ++i) {
      if (!IsPart(parts[i])) return Fail("\"" + parts[i] + "\" is not a word of 1 to 8 letters");
      // FillList adds the right part itself, so a copy among the others would show it twice.
      if (parts[i] == right) return Fail("\"" + right + "\" is in its list twice");
      for (int j = 0; j < i; ++j) {
        if (parts[j] == parts[i]) return Fail("\"" + parts[i] + "\" is in its list twice");
      }
      others[i] = parts[i];
    }
    return true;
  }

  bool WordLine(const std::string& line) {
    if (counts_[level_] == kWordsPerLevel) {
      return Fail("level " + std::to_string(level_) + " has more than " +
                  std::to_string(kWordsPerLevel) + " words");
    }
    const std::vector<std::string> fields = Split(line, '|');
    const size_t wanted = level_ == 3 ? 4 : 2;
    if (fields.size() != wanted) {
      return Fail(level_ == 3 ? "a level 3 line is: word = first + second | others | others | clue"
                              : "a word line is: word = first + second | others");
    }
    CompoundWord entry;
    entry.line = line_;
    const size_t equals = fields[0].find('=');
    if (equals == std::string::npos) return Fail("a word line starts: word = first + second");
    const std::vector<std::string> parts = Split(fields[0].substr(equals + 1), '+');
    entry.word = Trim(std::string_view(fields[0]).substr(0, equals));
    if (parts.size() != 2 || !IsPart(parts[0]) || !IsPart(parts[1])) {
      return Fail("the two words must each have 1 to 8 small letters");
    }
    entry.first = parts[0];
    entry.second = parts[1];
    // Two parts can each fit their list box and still join into too long a word: 6 and 6 letters
    // make 12, over the limit of 11.
    if (entry.word.size() > static_cast<size_t>(kLongestWord)) {
      return Fail("\"" + entry.word + "\" has more than " + std::to_string(kLongestWord) +
                  " letters, too many for the balloon");
    }
    if (entry.word != entry.first + entry.second) {
      return Fail("\"" + entry.word + "\" is not \"" + entry.first + "\" and \"" + entry.second +
                  "\" joined");
    }
    // The others belong to the side the child picks from: second words in level 1, first words in
    // level 2, both in level 3.
    if (level_ == 1 && !Others(fields[1], entry.second, entry.other_seconds)) return false;
    if (level_ == 2 && !Others(fields[1], entry.first, entry.other_firsts)) return false;
    if (level_ == 3) {
      if (!Others(fields[1], entry.first, entry.other_firsts)) return false;
      if (!Others(fields[2], entry.second, entry.other_seconds)) return false;
      entry.clue = fields[3];
      const int rows = WrappedRows(entry.clue, kClueWidth);
      if (entry.clue.empty() || rows == 0 || rows > 2) {
        return Fail("a clue must fit two rows of " + std::to_string(kClueWidth - 1) + " letters");
      }
    }
    // The entry is stored only once the whole line has passed. Incrementing first puts the first
    // word at index 1, and the check at the top of WordLine keeps the last within the array.
    Words[level_][++counts_[level_]] = entry;
    return true;
  }

  int line_ = 0;
  int level_ = 0;
  int counts_[kLevels + 1] = {};
  bool praise_ = false;
  std::string error_;
};

// Without this, a second parse would fail on its first level line, because the old name would make
// the level look repeated.
void ClearTables() {
  Title.clear();
  for (std::string& text : InstructionTexts) text.clear();
  InstructionCount = 0;
  for (std::string& name : LevelNames) name.clear();
  for (auto& level : Words) {
    for (CompoundWord& entry : level) entry = CompoundWord();
  }
}

}  // namespace

bool ParseWords(std::string_view text, std::string* error) {
  ClearTables();
  if (!gamekit::OnlyShownLetters(kDataFile, text, error)) return false;
  Parser parser;
  // Finish runs only when the lines have passed, so a fault with a line number is not replaced by
  // a message about something missing.
  if (!ForEachLine(text,
                   [&](int number, std::string_view line) { return parser.Line(number, line); }) ||
      !parser.Finish()) {
    *error = parser.error();
    return false;
  }
  return true;
}

namespace {

bool ReadWords(std::string_view file, std::string* fault) {
  // One byte more than the limit tells a file that is too long.
  std::string text;
  std::string refusal;
  const std::string name(file);
  if (!vpc::ReadDataFile(file, kFileLimit + 1, &text, &refusal)) {
    *fault = "cannot read the words in " + name + (refusal.empty() ? "" : ": " + refusal);
    return false;
  }
  // A text of exactly 65,536 bytes still passes; 65,537 is refused.
  if (text.size() > kFileLimit) {
    *fault = name + " is too long for a word file";
    return false;
  }
  return ParseWords(text, fault);
}

// Traps are only printed, one per line, and nothing is returned to the caller. Without known words
// there is nothing to compare with, so the search is skipped.
void SayTraps() {
  if (LoadKnownWords()) {
    for (const std::string& trap : WordTraps()) std::fprintf(stderr, "%s\n", trap.c_str());
  }
}

}  // namespace

// SayTraps looks through the Words table that ReadWords fills, so it is of use only after a
// successful read.
void LoadWords() {
  gamekit::LoadWordList(kDataFile, ReadWords, SayTraps);
}

}  // namespace compoundgame
