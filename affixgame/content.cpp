// The game's whole content as one stream of items, consumed front to back:
// the word tables, the instructions, praise and level labels, then the
// guide figure's sprite section (made from the pose drawings at build time).
#include <cstdio>
#include <cstdlib>

#include "affixgame/game.h"

namespace affixgame {

namespace {

// Holds the game's words and texts as one flat list and hands them out one by one through a shared
// cursor, g_position. TakeText and TakeNumber each return the item at the cursor and step past it,
// so a loader must ask for the items in the order and of the kind in which they stand; a wrong
// request stops the program. After the last word item TakeNumber carries on into the sprite
// section, which LoadSprites feeds to BuildPoses, so the words must be used up first. The shape of
// the word section is checked while the program is being built.
struct ContentItem {
  // Both constructors are left implicit so that bare strings and numbers in the table turn into
  // items.
  constexpr ContentItem(const char* t) : text(t) {}  // NOLINT: items read as a list
  constexpr ContentItem(int n) : number(n) {}        // NOLINT
  // Null marks the item as a number; the checks and both Take functions tell the two kinds apart
  // by this alone.
  const char* text = nullptr;
  int number = 0;
};

// One row per entry, as the tables read.
// clang-format off
constexpr ContentItem kWordSection[] = {
    // Level 1: root, suffix, word.
    "regulate", "-tion", "regulation",
    "refresh", "-ment", "refreshment",
    "prefer", "-ence", "preference",  // "resistance" takes entry 3's "-ance"
    "resist", "-ance", "resistance",
    "glory", "-ify", "glorify",
    "sum", "-ary", "summary",
    "govern", "-or", "governor",
    "tour", "-ist", "tourist",
    "vote", "-er", "voter",
    "person", "-al", "personal",
    "actual", "-ly", "actually",
    "comfort", "-able", "comfortable",
    "obey", "-ent", "obedient",
    "relate", "-ive", "relative",
    "human", "-ity", "humanity",
    "ill", "-ness", "illness",
    "fuse", "-sion", "fusion",
    "visual", "-ize", "visualize",
    "circle", "-ar", "circular",
    "free", "-dom", "freedom",
    26,  // level 1 alternates: root number, word, suffix number
    1, "regular", 19,
    2, "refresher", 9,
    3, "preferable", 12,
    4, "resistor", 7,
    4, "resister", 9,
    7, "government", 2,
    7, "governable", 12,
    7, "governess", 16,
    9, "votive", 14,
    10, "personify", 5,
    18, "visually", 11,
    20, "freely", 11,
    20, "freer", 9,
    10, "personable", 12,
    15, "humanize", 18,
    13, "obedience", 3,
    12, "comforter", 9,
    11, "actuality", 15,
    15, "humanist", 8,
    11, "actualize", 18,  // actual + -ize (not comfort + -ize)
    14, "relation", 1,
    1, "regulator", 7,
    15, "humanly", 11,
    7, "governance", 4,
    15, "humanness", 16,
    3, "preferment", 2,
    // Level 2: root, prefix, word.
    "lateral", "bi", "bilateral",
    "trust", "anti", "antitrust",
    "scribe", "circum", "circumscribe",
    "current", "con", "concurrent",
    "indicate", "contra", "contra-indicate",
    "cipher", "de", "decipher",
    "connect", "dis", "disconnect",
    "valid", "in", "invalid",
    "mural", "intra", "intramural",
    "content", "mal", "malcontent",
    "sense", "non", "nonsense",
    "meditate", "pre", "premeditate",
    "noun", "pro", "pronoun",
    "fresh", "re", "refresh",
    "marine", "sub", "submarine",
    "natural", "super", "supernatural",
    "form", "trans", "transform",
    "violet", "ultra", "ultraviolet",
    "angle", "tri", "triangle",
    "broken", "un", "unbroken",
    // "depart" is left out: no root of this level spells it, and with "indicate"
    // it would reward de + indicate.
    19,  // level 2 alternates: root number, word, prefix number
    17, "conform", 4,
    3, "describe", 6,
    17, "deform", 6,
    2, "distrust", 7,
    10, "discontent", 7,
    3, "inscribe", 8,
    17, "inform", 8,
    17, "malform", 10,
    3, "prescribe", 12,
    3, "proscribe", 13,
    7, "reconnect", 14,
    17, "reform", 14,
    4, "recurrent", 14,
    1, "trilateral", 19,
    3, "subscribe", 15,
    3, "superscribe", 16,
    3, "transcribe", 17,
    16, "unnatural", 20,
    15, "ultramarine", 18,
    // Level 3: root, prefix, suffix, word.
    "appear", "dis", "ance", "disappearance",
    "usual", "un", "ly", "unusually",
    "exist", "co", "ence", "co-existence",
    "humid", "de", "ify", "dehumidify",
    "able", "in", "ity", "inability",
    "locate", "re", "tion", "relocation",
    "sense", "extra", "ory", "extrasensory",
    "act", "hyper", "ive", "hyperactive",
    "resist", "ir", "ible", "irresistible",
    "close", "en", "ure", "enclosure",
    "media", "inter", "ate", "intermediate",
    "vein", "intra", "ous", "intravenous",
    "spell", "mis", "ed", "misspelled",
    "conform", "non", "ist", "nonconformist",
    "write", "under", "en", "underwritten",
    "caution", "pre", "ary", "precautionary",
    "orbit", "sub", "al", "suborbital",
    "fuse", "trans", "sion", "transfusion",
    "clock", "anti", "wise", "anticlockwise",
    "circle", "semi", "ar", "semi-circular",
    53,  // level 3 alternates: root number, word, prefix number, suffix number
    1, "reappearance", 6, 1,
    1, "disappeared", 1, 13,
    3, "non-existence", 14, 3,
    3, "pre-existence", 16, 3,
    1, "reappeared", 6, 13,
    5, "disability", 1, 5,
    6, "dislocation", 1, 6,
    6, "dislocated", 1, 13,
    6, "relocated", 6, 13,
    7, "insensitive", 5, 8,
    7, "hypersensitive", 8, 8,
    8, "reaction", 6, 6,
    8, "enacted", 10, 13,
    8, "interaction", 11, 6,
    11, "intermediary", 11, 16,
    8, "interactive", 11, 8,
    8, "underactive", 15, 8,
    8, "transaction", 18, 6,
    8, "interacted", 11, 13,
    10, "disclosure", 1, 10,
    10, "disclosed", 1, 13,
    10, "enclosed", 10, 13,
    12, "deveined", 4, 13,
    13, "respelled", 6, 13,
    15, "rewritten", 6, 15,
    8, "transacted", 18, 13,
    18, "defused", 4, 13,
    18, "infusion", 5, 18,
    18, "infused", 5, 13,
    20, "encircled", 10, 13,
    11, "remediate", 6, 11,
    15, "prewritten", 16, 15,
    15, "miswritten", 13, 15,
    10, "unclosed", 2, 13,
    11, "remedial", 6, 17,
    11, "remediation", 6, 6,
    15, "unwritten", 2, 15,
    14, "nonconformity", 14, 5,
    3, "coexisted", 3, 13,
    3, "preexisted", 16, 13,
    5, "disabled", 1, 13,
    5, "enabled", 10, 13,
    7, "dissension", 1, 18,
    7, "insensible", 5, 9,
    8, "inactive", 5, 8,
    8, "reactive", 6, 8,
    8, "reacted", 6, 13,
    8, "underacted", 15, 13,
    8, "inaction", 5, 6,
    16, "incautious", 5, 12,
    18, "refused", 6, 13,
    18, "refusal", 6, 17,
    18, "transfused", 18, 13,
    // Instructions.
    "Help me put prefixes and suffixes with root words so that I can increase my vocabulary.",
    "Each list on the screen has four prefixes, suffixes, or root words.",
    "If you match one from each list on the first try, you get 3 points.",
    "If you try a second time, you can earn 1 point.",
    "With Level 1 you are to match suffixes with the root words; Level 2 deals with prefixes and "
    "root words.",
    "Level 3 gets a little complicated.  You must match a prefix AND a suffix to the root that you "
    "are given.",
    "You may find a dictionary helpful, particularly with Level 3.",
    // Praise.
    "Great!", "Fantastic!", "Super!", "Nice going!", "Yes! Yes!", "That's great!",
    // Level menu.
    "1. ", "2. ", "3. ",
    "Suffixes", "Prefixes", "Suffixes and Prefixes",
};
// clang-format on

constexpr int kWordItems = static_cast<int>(std::size(kWordSection));

// Walks the word section as the load takes it: a wrong kind of item, an
// alternate count past the capacity or a short or long section fails the
// build instead of the game.
constexpr bool WordSectionFitsTheLoad() {
  // Shared by the two helpers below, which move it on as they accept items, just as g_position
  // moves in the running game.
  int at = 0;
  auto text = [&](int n) {
    for (int i = 0; i < n; ++i, ++at) {
      if (at >= kWordItems || kWordSection[at].text == nullptr) return false;
    }
    return true;
  };
  // Gives -1, without moving on, when the next item is a text or the section has ended. Each
  // caller refuses negative values, so -1 needs no test of its own.
  auto number = [&]() {
    return at < kWordItems && kWordSection[at].text == nullptr ? kWordSection[at++].number : -1;
  };
  // Texts in one row of each level: root, affix and word make 3; root, prefix, suffix and word
  // make 4. Index 0 is unused, as levels count from 1.
  const int part_texts[kLevels + 1] = {0, 3, 3, 4};
  const int capacity[kLevels + 1] = {0, kPairEntryCapacity, kPairEntryCapacity,
                                     kTripleEntryCapacity};
  for (int level = 1; level <= kLevels; ++level) {
    // Level 1 has 20 rows of 3, so 60 texts must come before its number of alternates. A row added
    // or dropped puts a text or a number in the wrong place and fails here or just after.
    if (!text(kWordEntries * part_texts[level])) return false;
    const int alternates = number();
    // Rows and alternates share one capacity: level 1 needs room for 20 + 26 = 46 entries, level 3
    // for 20 + 53 = 73.
    if (alternates < 0 || kWordEntries + alternates > capacity[level]) return false;
    for (int k = 0; k < alternates; ++k) {
      // An alternate names its parts by row number within its own level, counted from 1. In level
      // 1, 1, "regular", 19 means the root of row 1, "regulate", with the suffix of row 19, "-ar".
      // Reordering rows therefore means renumbering the alternates; only the range is checked, not
      // whether the parts suit the word.
      const int root = number();
      if (root < 1 || root > kWordEntries || !text(1)) return false;
      // Root and word are not affixes, so 3 - 2 = 1 number follows the word in levels 1 and 2, and
      // 4 - 2 = 2 in level 3, prefix first.
      for (int p = 0; p < part_texts[level] - 2; ++p) {
        const int part = number();
        if (part < 1 || part > kWordEntries) return false;
      }
    }
  }
  // What remains is 7 instructions, 6 praises and 6 menu texts, 19 in all, and nothing may follow
  // them. A comma forgotten between two of them joins them into one text, and the count comes out
  // short.
  return text(kInstructionCount + kPraiseCount + 2 * kLevels) && at == kWordItems;
}
static_assert(WordSectionFitsTheLoad(), "the word section does not match its load");

// The next item to take, counted through both sections as if they were one: below kWordItems it is
// an index into kWordSection, from there on it lies in the sprite section.
int g_position = 0;

// Does not return, which its callers depend on: they go straight on to use the item they have just
// tested.
[[noreturn]] void ContentFault(const char* what) {
  std::fprintf(stderr, "content fault at item %d: %s\n", g_position, what);
  std::abort();
}

}  // namespace

std::string TakeText() {
  // The end is tested first so that nothing past the table is read. The sprite section has only
  // numbers, so asking for a text there is a fault too.
  if (g_position >= kWordItems || kWordSection[g_position].text == nullptr) {
    ContentFault("a text was expected");
  }
  return kWordSection[g_position++].text;
}

int TakeNumber() {
  // In the word section the item's kind must be checked; past it, only the end of the content
  // needs a test.
  if (g_position < kWordItems) {
    if (kWordSection[g_position].text != nullptr) ContentFault("a number was expected");
    return kWordSection[g_position++].number;
  }
  if (g_position >= kWordItems + SpriteSectionSize()) ContentFault("the content ended");
  // Sprite items are numbered from 0 again: at g_position == kWordItems this asks for item 0, and
  // the cursor then moves on.
  return SpriteSectionItem(g_position++ - kWordItems);
}

// Goes back to the first word, not to the sprites; to reach those again, the whole word section
// must be taken again.
void RewindContent() {
  g_position = 0;
}
int ContentPosition() {
  return g_position;
}

// BuildPoses gets TakeNumber itself as its source, so the numbers it draws move the shared cursor.
// The cursor must stand at kWordItems by then: the word section ends with a text, and a load begun
// earlier would stop there at the latest.
void LoadSprites() {
  BuildPoses(TakeNumber);
}

}  // namespace affixgame
