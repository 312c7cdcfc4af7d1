/*
 * Shows the player's certificate and offers to print it. RunCertificate goes through the visit in
 * order: it reads the player file, plays the walk through the door, draws name, title and scores
 * over the certificate picture, speaks them, waits for a key and asks the printing questions
 * before it hands over to the menu. The name and the game index sit in the shared PlayerName and
 * GameIndex, so the player file must be read before the drawing. The helpers work out text
 * positions and turn keys or clicks into yes or no.
 */
#include "launcher/certificate.h"

#include <cstring>
#include <string>

#include "launcher/door.h"
#include "launcher/exchange_files.h"
#include "launcher/gfx/gfx.h"
#include "launcher/menu.h"
#include "launcher/printout.h"
#include "launcher/resources.h"
#include "launcher/ticks.h"
#include "launcher/tones.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "platform/speech.h"
#include "platform/video.h"

namespace launcher {

namespace {

constexpr int kCentreX = 160;
constexpr int kCellWidth = 8;

void DrawLine(TextDraw how, const char* text, int x, int y) {
  if (how == TextDraw::kXor) {
    gfx::XorText(text, x, y, kCertificateTextSet);
  } else {
    gfx::DrawText(text, x, y, kCertificateTextSet);
  }
}

int Length(const char* text) {
  return static_cast<int>(std::strlen(text));
}

// `spoken`: the question as it is read out.
constexpr int kCellWidthInPicture = 4;  // 80 columns over 320 pixels
constexpr int kCellHeight = 8;

void ShowYesNoButtons(int row, int column, bool shown) {
  // The blanks for both buttons take kYesButton's width, so a wider kNoButton would leave its end
  // on the screen.
  const std::string blank(sizeof kYesButton - 1, ' ');
  vpc::PutTextAt(row, column, shown ? kYesButton : blank);
  vpc::PutTextAt(row, column + kNoButtonOffset, shown ? kNoButton : blank);
}

// Any key answers as it always has; a click answers only on a button, and
// the first click, before the buttons were there, shows them.
bool AskYesNo(const char* question, const char* spoken) {
  vpc::ConsoleWrite(question);
  vpc::Say(spoken);
  // Keys pressed while the question was coming up must not answer it.
  vpc::DropTypeAhead();
  const int row = vpc::CursorRow();
  const int column = vpc::CursorColumn() + 1;
  bool shown = vpc::PointerInUse();
  if (shown) ShowYesNoButtons(row, column, true);
  for (;;) {
    const vpc::Key key = vpc::ReadKey();
    char answer = static_cast<char>(key.code);
    if (vpc::IsClick(key)) {
      answer = shown ? YesNoButtonAt(row, column, key.x, key.y) : 0;
      if (!shown) ShowYesNoButtons(row, column, true);
      shown = true;
      // Only a click gets here: one beside the buttons, or the one that first brought them up. Any
      // key leaves the loop, and all but Y and y mean no.
      if (answer == 0) continue;
    }
    if (shown) ShowYesNoButtons(row, column, false);
    return IsYesAnswer(answer);
  }
}

}  // namespace

const char* CertificateTitle(int game_index) {
  const int game = GameOfEntry(game_index);
  return game < 0 ? nullptr : games_list::kGames[game].title;
}

int TitleX(const char* title) {
  // Half a cell for each letter, so an odd length starts between cells: 19 letters give 160 - 76 =
  // 84.
  return kCentreX - kCellWidth / 2 * Length(title);
}

int NameLineX(const char* first, const char* last) {
  const int total = Length(first) + Length(last) + 1;
  // Whole cells only, the odd half dropped: names of 3 and 5 letters with a blank make 9, so the
  // line starts at 160 - 8 * 4 = 128 and LastNameX gives 128 + 32 = 160.
  return kCentreX - kCellWidth * (total / 2);
}

int LastNameX(const char* first, const char* last) {
  return NameLineX(first, last) + kCellWidth * (Length(first) + 1);
}

bool IsYesAnswer(int key) {
  if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
  return key == 'Y';
}

char YesNoButtonAt(int row, int column, int x, int y) {
  // The click is in picture pixels, the buttons in text cells: x 100, y 41 is cell 25 of row 5.
  if (y / kCellHeight != row) return 0;
  const int cell = x / kCellWidthInPicture;
  const int width = static_cast<int>(sizeof kYesButton) - 1;
  if (cell >= column && cell < column + width) return 'Y';
  if (cell >= column + kNoButtonOffset && cell < column + kNoButtonOffset + width) return 'N';
  return 0;
}

void DrawNameAndTitle(TextDraw how, int game_index) {
  DrawLine(how, PlayerName.first, NameLineX(PlayerName.first, PlayerName.last), kNameLineY);
  DrawLine(how, PlayerName.last, LastNameX(PlayerName.first, PlayerName.last), kNameLineY);
  const char* title = CertificateTitle(game_index);
  // An entry that is no game has no title; its line is left out, and RunCertificate says "a game"
  // instead.
  if (title != nullptr) DrawLine(how, title, TitleX(title), kTitleY);
}

void DrawScores(TextDraw how, int score, int possible) {
  DrawLine(how, FormatScore(score).c_str(), kScoreX, kScoreY);
  DrawLine(how, FormatScore(possible).c_str(), kPossibleX, kPossibleY);
}

void RunCertificate() {
  std::string refusal;
  if (!ReadPlayerFile(&PlayerName, &GameIndex, &refusal)) ExitCannotOpenPlayerFile(refusal);

  DoorFigures door;
  GrabFiguresAtTheDoor(&door);
  GrabFiguresSteppingIn(&door);
  // These shapes come out of PictureBufferB, so they have to be taken before the certificate
  // picture is loaded into it.
  const gfx::ShapeHandle sprite5_image = gfx::INIT_SHAPE(PictureBufferB, 208, 125, 25, 53);
  const gfx::ShapeHandle sprite4_mask = gfx::INIT_SHAPE(PictureBufferB, 104, 125, 25, 53);
  gfx::LoadFont();

  StepInThroughTheDoor(door, 22);
  gfx::PutMaskedShape(sprite4_mask, sprite5_image, 88, 80);
  WaitTicks(7);

  LoadPicture("zov_cert.cpr", PictureBufferB);
  gfx::ShowPicture(PictureBufferB);
  DrawNameAndTitle(TextDraw::kXor, GameIndex);
  int score = 0;
  int possible = 0;
  if (!ReadScoreFile(&score, &possible, &refusal)) ExitCannotOpenScoreFile(refusal);
  DrawScores(TextDraw::kXor, score, possible);
  const char* title = CertificateTitle(GameIndex);
  vpc::Say(std::string("This certifies that ") + PlayerName.first + " " + PlayerName.last +
           " has completed " + (title != nullptr ? title : "a game") + " with a score of " +
           std::to_string(score) + " points out of " + std::to_string(possible) + " possible.");
  vpc::DropTypeAhead();
  ReadKeyPress();

  const gfx::ShapeHandle grabbed[] = {door.sprite1_image, door.sprite1_mask,    door.sprite2_image,
                                      door.sprite2_mask,  door.sprite2_backing, door.sprite3_image,
                                      door.sprite3_mask,  door.sprite1_backing, sprite5_image,
                                      sprite4_mask};
  FreeShapesNewestFirst(grabbed, sizeof grabbed / sizeof grabbed[0]);

  // The 80-column text mode for the questions; YesNoButtonAt's cell width of 4 rests on it.
  gfx::SetVideoMode(3);
  if (AskYesNo("Would You Like A Printout of Your Certificate (Y/N)? ",
               "Would you like a printout of your certificate? Y or N.")) {
    if (AskYesNo("\nDo you have an Epson Printer (Y/N)? ",
                 "Do you have an Epson printer? Y or N.")) {
      PrintCertificate(GameIndex);
    } else {
      vpc::ConsoleWrite("\n\nSorry, Printout must be to an Epson.");
      vpc::Say("Sorry, the printout must be to an Epson.");
      vpc::DropTypeAhead();
      ReadKeyPress();
    }
  }
  gfx::SetVideoMode(4);
  gfx::SelectPalette(0);
  RunMenu();
}

}  // namespace launcher
