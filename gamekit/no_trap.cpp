// The system's word list, sorted once into views of its own bytes, and the
// spellings of joined parts looked up in it.
#include "gamekit/no_trap.h"

#include <algorithm>

#include "platform/files.h"

namespace gamekit {

namespace {

constexpr size_t kWordListLimit = 16 * 1024 * 1024;  // Debian's lists are about 1 MB

std::string g_list_bytes;
// These views point into g_list_bytes, so whoever changes the bytes must call IndexWords before
// the next lookup.
std::vector<std::string_view> g_words;  // sorted
bool g_loaded = false;

// Capitals, apostrophes, digits and accented letters all rule a word out; a hyphen does not.
bool IsSmallWord(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word) {
    if ((c < 'a' || c > 'z') && c != '-') return false;
  }
  return true;
}

void IndexWords() {
  g_words.clear();
  std::string_view rest = g_list_bytes;
  while (!rest.empty()) {
    // A last line without a line end makes find return npos, which min turns into the rest's
    // length. The min at the loop's end likewise keeps the step over the line end within the text.
    const size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view word = rest.substr(0, end);
    if (!word.empty() && word.back() == '\r') word.remove_suffix(1);
    if (IsSmallWord(word)) g_words.push_back(word);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  // The binary search in IsKnownWord needs this order.
  std::sort(g_words.begin(), g_words.end());
  // Set even when no word was found, so a failed load is not tried again, and words given through
  // SetKnownWords are not replaced by a later LoadKnownWords.
  g_loaded = true;
}

bool IsVowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// Keeps the order of adding, which decides the spelling WordOfPick finds first.
void AddOnce(std::vector<std::string>* list, std::string text) {
  if (std::find(list->begin(), list->end(), text) == list->end()) list->push_back(std::move(text));
}

// The forms the root's end may take before the suffix.
std::vector<std::string> Stems(std::string_view root, std::string_view suffix) {
  std::vector<std::string> stems = {std::string(root)};
  // An empty root has no last letter to look at, and a single letter is too short for the cuts
  // below.
  if (suffix.empty() || root.size() < 2) return stems;
  const char last = root.back();
  const std::string_view cut1 = root.substr(0, root.size() - 1);
  const std::string_view cut2 = root.substr(0, root.size() - 2);
  const bool vowel_suffix = IsVowel(suffix[0]) || suffix[0] == 'y';
  // "make" before "ing" also gives "mak", for "making".
  if (vowel_suffix && (last == 'e' || last == 'a')) AddOnce(&stems, std::string(cut1));
  // "happy" before "ness" gives "happi". Before an i the y may also go altogether, so that
  // "memory" and "ize" reach "memorize" with a single i.
  if (last == 'y') {
    AddOnce(&stems, std::string(cut1) + "i");
    if (suffix[0] == 'i') AddOnce(&stems, std::string(cut1));
  }
  // "able" before "ity" gives "abil", and "table" before "ar" gives "tabul".
  if (vowel_suffix && root.size() >= 3 && root.compare(root.size() - 2, 2, "le") == 0) {
    AddOnce(&stems, std::string(cut2) + "il");
    AddOnce(&stems, std::string(cut2) + "ul");
  }
  // "convert" loses its t for "conversion"; "decide" loses "de" for "decision".
  if (suffix == "sion" || suffix == "tion") {
    if (last == 't' || last == 's') AddOnce(&stems, std::string(cut1));
    if (root.size() >= 3 &&
        (root.ends_with("se") || root.ends_with("de") || root.ends_with("te"))) {
      AddOnce(&stems, std::string(cut2));
    }
  }
  // A short vowel's last consonant doubles before a vowel: sum, summary;
  // write, written.
  if (vowel_suffix) {
    const size_t count = stems.size();
    for (size_t i = 0; i < count; ++i) {
      // A copy, not a reference, because AddOnce may grow the vector and move its strings. No stem
      // is empty here, as every cut above leaves at least one letter, so back() is valid.
      const std::string stem = stems[i];
      const char end = stem.back();
      if (stem.size() >= 2 && !IsVowel(end) && end != 'w' && end != 'x' && end != 'y' &&
          IsVowel(stem[stem.size() - 2])) {
        AddOnce(&stems, stem + end);
      }
    }
  }
  return stems;
}

}  // namespace

bool LoadKnownWords() {
  if (g_loaded) return !g_words.empty();
  if (!vpc::ReadSystemWordList(kWordListLimit, &g_list_bytes)) g_list_bytes.clear();
  IndexWords();
  return !g_words.empty();
}

void SetKnownWords(std::string_view list) {
  g_list_bytes = std::string(list);
  IndexWords();
}

bool IsKnownWord(std::string_view word) {
  return std::binary_search(g_words.begin(), g_words.end(), word);
}

std::vector<std::string> JoinedSpellings(std::string_view prefix, std::string_view root,
                                         std::string_view suffix) {
  std::vector<std::string> spellings;
  for (const std::string& stem : Stems(root, suffix)) {
    const std::string end = stem + std::string(suffix);
    AddOnce(&spellings, std::string(prefix) + end);
    // The plain spelling goes in before the hyphened one, for each stem in turn.
    if (!prefix.empty()) AddOnce(&spellings, std::string(prefix) + "-" + end);
  }
  return spellings;
}

std::string WordOfPick(const Pick& pick, const std::vector<std::string>& not_answers) {
  std::vector<std::string> spellings;
  if (pick.compound) {
    // A compound's parts keep their letters, so Stems is not used. The hyphened form is added only
    // when exactly one of prefix and suffix is filled; with both, only the joined form is tried.
    spellings = {pick.prefix + pick.root + pick.suffix};
    if (pick.suffix.empty() && !pick.prefix.empty())
      spellings.push_back(pick.prefix + "-" + pick.root);
    if (pick.prefix.empty() && !pick.suffix.empty())
      spellings.push_back(pick.root + "-" + pick.suffix);
  } else {
    spellings = JoinedSpellings(pick.prefix, pick.root, pick.suffix);
  }
  for (const std::string& spelling : spellings) {
    // Only this spelling is passed over; the pick's other spellings can still make a word.
    if (std::find(not_answers.begin(), not_answers.end(), spelling) != not_answers.end()) continue;
    if (IsKnownWord(spelling)) return spelling;
  }
  return "";
}

std::string TrapOfTurn(const std::vector<Pick>& wrong_picks,
                       const std::vector<std::string>& not_answers) {
  for (const Pick& pick : wrong_picks) {
    const std::string word = WordOfPick(pick, not_answers);
    if (word.empty()) continue;
    std::string parts;
    // Empty parts are left out. The first part shown opens with a quote alone, each later one with
    // a plus sign before it.
    for (const std::string* part : {&pick.prefix, &pick.root, &pick.suffix}) {
      if (part->empty()) continue;
      parts += (parts.empty() ? "\"" : " + \"") + *part + "\"";
    }
    return parts + " makes \"" + word + "\"";
  }
  return "";
}

}  // namespace gamekit
