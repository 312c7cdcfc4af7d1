// Placeholders for the lists, turns, feedback, title and instructions until
// they land; each goes when its real version arrives.
#include "affixgame/game.h"

namespace affixgame {

uint16_t KeyBannerImage[kKeyBannerWords];
bool KeyBannerDrawn = false;

std::string LeftList[5];
std::string RightList[5];
Side PointerSide = Side::kLeft;
int Cursor = 2;

bool UsedFlags[kWordEntries + 1];
int LeftPos = 0;
int RightPos = 0;
int LeftPick = 0;
int RightPick = 0;
int LeftPartNumber = 0;
int RightPartNumber = 0;
int TryCount = 0;
std::string ResultWord;
int FrameColour = 1;

void ShowTitle() {}
void ContinuePrompt() {}
void DrawString(std::string_view) {}
void PlayMusic(std::string_view) {}
void ShowInstructions() {}

void DrawListBoxes() {}
void ShowListEntries(int) {}
void ShowHelpLine() {}
void DrawPointer(Side, int, int) {}
// Picks position 2 whatever the side, which is within the lists' 1 to 4 and equals Cursor's
// starting value.
int SelectEntry(Side) {
  return 2;
}
void MoveUp() {}
void MoveDown() {}

void RunPairingLevel(int) {
  EndGame();
}
void RunTripleLevel() {
  EndGame();
}
void BuildLists(int) {}

void DrawScorePanel() {}
void ShowScore() {}
void AwardPoints() {}
void ShowAttempt() {}
void FrameText(int, int, int) {}
void ShowBalloon(std::string_view, int) {}
void BalloonLine(int, std::string_view) {}
void PrintWrapped(std::string_view, int, int, int, int) {}

}  // namespace affixgame
