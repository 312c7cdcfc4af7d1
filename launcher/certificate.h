// The certificate after a game: the child's name, the game's title and the
// two numbers the game left, on screen and, if wanted, on paper.
#pragma once

namespace launcher {

constexpr int kCertificateTextSet = 2;
constexpr int kNameLineY = 101;
constexpr int kTitleY = 126;
constexpr int kScoreX = 136;
constexpr int kScoreY = 137;
constexpr int kPossibleX = 122;
constexpr int kPossibleY = 147;

// The game's title by menu entry, or nullptr (no title) for any other value.
const char* CertificateTitle(int game_index);
// Centred on x 160: the title, and the name line "first last".
int TitleX(const char* title);
int NameLineX(const char* first, const char* last);
int LastNameX(const char* first, const char* last);

// y and Y answer yes; every other key no.
bool IsYesAnswer(int key);

// With the pointer in use, a printout question shows its answers as buttons
// on its own row, from the cell after the question on: "[ Y ]", two cells,
// "[ N ]". The key a click at the picture's pixel (x, y) gives there, 'Y',
// 'N', or 0 beside them (the text screen's cells are 4 x 8 of its pixels).
constexpr char kYesButton[] = "[ Y ]";
constexpr char kNoButton[] = "[ N ]";
constexpr int kNoButtonOffset = 7;  // cells from the Y button's first
char YesNoButtonAt(int row, int column, int x, int y);

// Draws the name line, the title and the two numbers: by exclusive-or on
// screen, opaque for the printable page.
enum class TextDraw { kXor, kOpaque };
void DrawNameAndTitle(TextDraw how, int game_index);
void DrawScores(TextDraw how, int score, int possible);

// Reads out.dat, plays the opening of the menu screen, shows the
// certificate, offers the printout, then the menu. Never returns.
[[noreturn]] void RunCertificate();

}  // namespace launcher
