// The no-trap rule over the word tables: every root and affix a level can
// show, joined by the usual spelling rules, against the system's word list.
// A real word that the tables do not teach as right would be refused as
// wrong, so each one found is reported with its level and parts.
#include <cstdio>

#include "affixgame/game.h"
#include "gamekit/no_trap.h"

namespace affixgame {

namespace {

// Words the shown parts spell that are rightly not taught: archaic or rare
// spellings, and words that only look made of the parts.
const std::vector<std::string> kNotAnswers = {
    "summer",     // sum + -er: no sum in it
    "votary",     // vote + -ary: a rare word for a devotee
    "humaner",    // human + -er: an archaic comparative
    "intrust",    // in + trust: an archaic spelling of entrust
    "inclosure",  // in + close + ure: an archaic spelling of enclosure
    "inclosed",   // in + close + ed: an archaic spelling of enclosed
    "insensate",  // in + sense + ate: a rare word
    "remedied",   // re + media + ed: remedy + ed, no media in it
    "remedied",   // re + media + ed: remedy + ed, no media in it
};

std::string Bare(const std::string& affix) {
  return affix.size() > 1 && affix[0] == '-' ? affix.substr(1) : affix;
}

}  // namespace

std::vector<std::string> TableTraps() {
  std::vector<std::string> traps;
  auto report = [&](int level, const Pick& pick) {
    const std::string trap = TrapOfTurn({pick}, kNotAnswers);
    if (!trap.empty()) traps.push_back("level " + std::to_string(level) + ": " + trap);
  };
  for (int left = 1; left <= kWordEntries; ++left) {
    for (int right = 1; right <= kWordEntries; ++right) {
      if (FindPairEntry(1, left, right) == 0) report(1, {"", Roots1[left], Bare(Suffixes1[right])});
      if (FindPairEntry(2, left, right) == 0) report(2, {Prefixes2[left], Roots2[right], ""});
    }
  }
  for (int root = 1; root <= kWordEntries; ++root) {
    for (int prefix = 1; prefix <= kWordEntries; ++prefix) {
      for (int suffix = 1; suffix <= kWordEntries; ++suffix) {
        if (FindTripleEntry(root, prefix, suffix) == 0) {
          report(3, {Prefixes3[prefix], Roots3[root], Suffixes3[suffix]});
        }
      }
    }
  }
  return traps;
}

void CheckTables() {
  if (!LoadKnownWords()) return;
  for (const std::string& trap : TableTraps()) {
    std::fprintf(stderr, "word tables, %s, which is not taught as right\n", trap.c_str());
  }
}

}  // namespace affixgame
