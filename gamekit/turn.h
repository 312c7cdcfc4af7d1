// The steps a turn of every game is made of: a level's start, the pick from
// a list with its echo on the row below the boxes, the wrong pick (both
// parts framed in red, "Try again? (Y/N)" once), and the turn's end at the
// continue prompt. Each game keeps its own step list and calls these.
#pragma once

#include <string>
#include <string_view>

#include "gamekit/lists.h"

namespace gamekit {

extern int LeftPick;  // entries (1-4) the player picked
extern int RightPick;
extern int TryCount;            // wrong picks in this turn, 0-2
extern std::string ResultWord;  // empty while picking, then the word made or "wrong"

constexpr int kEchoRow = 20;  // the picks' echo, and where a wrong pick is framed
constexpr int kLeftEchoColumn = 6;
constexpr int kRightEchoColumn = 30;

// Screen cleared, turn 1, no words done, the score panel.
void StartLevel();
// After the boxes of a turn start: when all words are done, the lower screen
// goes and the game ends.
void EndGameIfLevelDone();
// SelectEntry on that side, the pick (LeftPick or RightPick) echoed on
// `echo_row` and the pointer removed.
int PickFrom(Side side, int echo_row);
// The wrong pick: the slide, both picks on row 20 framed in red (a given
// word that the player did not pick stands there unframed; `middle`, when
// given, is centred between them), the figure raising its arms, and at the
// first wrong pick "Try again? (Y/N)". True when the player tries again;
// otherwise the caller shows the word that was meant.
bool ShowWrongPair(std::string_view middle, bool frame_left = true, bool frame_right = true);
// The continue prompt (Esc ends the game), the middle and the lower screen
// cleared, the next word.
void EndTurn();

}  // namespace gamekit
