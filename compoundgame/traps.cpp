// The no-trap rule over the words: in levels 1 and 2 no other word of the
// list joins the given word into a real word, and in level 3 no pair of the
// two lists but the clue's does, or a child who found one would be told it
// is wrong.
#include "compoundgame/game.h"

namespace compoundgame {

std::vector<std::string> WordTraps() {
  std::vector<std::string> traps;
  for (int level = 1; level <= kLevels; ++level) {
    for (int k = 1; k <= kWordsPerLevel; ++k) {
      const CompoundWord& word = Words[level][k];
      if (word.word.empty()) continue;
      std::vector<std::string> firsts = {word.first};
      std::vector<std::string> seconds = {word.second};
      if (level != 1) firsts.assign(word.other_firsts, word.other_firsts + kOtherWords);
      if (level != 2) seconds.assign(word.other_seconds, word.other_seconds + kOtherWords);
      if (level == 3) {
        firsts.push_back(word.first);
        seconds.push_back(word.second);
      }
      std::vector<Pick> wrong;
      for (const std::string& first : firsts) {
        for (const std::string& second : seconds) {
          if (first == word.first && second == word.second) continue;
          wrong.push_back({first, second, "", true});
        }
      }
      const std::string trap = TrapOfTurn(wrong);
      if (!trap.empty()) {
        traps.push_back(FileLineError(kDataFile, word.line,
                                      trap + ", a real word that this turn counts wrong"));
      }
    }
  }
  return traps;
}

}  // namespace compoundgame
