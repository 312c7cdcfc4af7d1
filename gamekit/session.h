// A game's run from start to end: the state every game keeps (level, word
// count, turn, score), the start (screen, the player's name, the random
// turn order) and the end that writes IN.DAT: the score, then 3 for each
// word played (Esc after word n gives 3n, Esc in the instructions 0).
#pragma once

namespace gamekit {

extern int Level;        // 1-3, the chosen level
extern int WordCount;    // 2-10, the chosen number of words
extern int TurnNumber;   // 0 until a level starts, then the current word from 1
extern int TargetEntry;  // the current word: TurnOrder[TurnNumber]
extern int TurnsDone;    // words finished in this level
extern int Score;
extern int EscQuit;  // 1 when the game ends through Esc

// The screen set up, the names read from OUT.DAT (a file that cannot be
// read stops the program with a report), the random generator seeded from
// the time of day and the turn order made.
void OpenGame();
// A game's start: OpenGame, the game's content (one that cannot be read
// stops the program with a report, before the title), the figure's poses,
// a clear screen and the game's title.
void StartGame(void (*load_content)(), void (*build_poses)(), void (*show_title)());
// Clears the screen, writes IN.DAT and ends the program.
[[noreturn]] void EndGame();
// One line on the console, time to read it in a window, exit status 1.
[[noreturn]] void StopWithReport(const char* line);

}  // namespace gamekit
