// What the player sees of an attempt: the two picks sliding together on
// row 21, then for a right pair the word framed in green on row 20 and the
// figure waving; the praise in the balloon and the points (3 at the first
// try, 1 at the second).
#pragma once

#include <string>

namespace gamekit {

constexpr int kPraiseCount = 6;
extern std::string PraiseWords[kPraiseCount + 1];  // cells 1-6, filled by the game's content
constexpr int kPraiseLength = 13;                  // letters of a praise word: it fits the balloon

// The slide of LeftList[LeftPick] and RightList[RightPick]; for a right pair
// (ResultWord not "wrong") the framed word and the waving figure.
void ShowAttempt();
// For a right pair: GivePoints, then ShowAttempt.
void AwardPoints();
// A praise word at random in the balloon, and the points of a right answer;
// returns the praise.
const std::string& GivePoints();
// The figure, shown with its hands on its head, raises its arms and waves
// twice.
void Cheer();

}  // namespace gamekit
