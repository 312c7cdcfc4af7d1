// State and operations that the core files of the virtual PC share among
// themselves and with the host (machine, clock, video, keyboard, key script,
// shots). Only the virtual PC, its tests and its fuzz targets include this.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/keyboard.h"

namespace vpc {
struct OutputFile;
}

namespace vpc::core {

// --- machine.cpp ---------------------------------------------------------
bool Started();
// Runs everything that is due: exit on a signal, ticks, sound, window events
// and frames. Every waiting or polling entry point calls it.
void Pump();
// Ends with status 130 once SIGHUP, SIGINT or SIGTERM has come (not while
// the program is already ending).
void ExitIfSignalled();
// A stop signal has come, and the end of a pipe that a signal makes
// readable (a host's wait watches it too; -1 without one).
bool Signalled();
int SignalWakeFd();
// One line on standard error, then Exit(status).
[[noreturn]] void Fail(int status, std::string_view line);

// --- files.cpp -----------------------------------------------------------
// ASCII letters in lower case, as DOS names and key names compare.
std::string Lower(std::string_view text);
// ReadDataFile, ReplaceDataFile and CanReplaceDataFile (platform/files.h)
// for a path taken exactly as it is, not as a DOS name: the key script's
// .pos file is named after the script's own path.
bool ReadFileAt(const std::string& path, size_t limit, std::string* bytes, std::string* refusal);
bool ReplaceFileAt(const std::string& path, std::string_view bytes, std::string* error);
bool CanReplaceFileAt(const std::string& path, std::string* why);

// --- clock.cpp -----------------------------------------------------------
// Headless or not is the machine's (Headless()), set before this.
void ClockReset(uint32_t start_time_of_day_s);
// Headless: moves the virtual clock forward to `us`, running each tick on
// its way at its own time.
void AdvanceVirtualTo(uint64_t us);
// Calls the tick vector once for each tick that is due by now.
void DeliverTicks();
uint64_t NextTickMicros();
// Ticks delivered since the start, and when tick number `tick` is due.
uint64_t TicksDone();
uint64_t TickDueMicros(uint64_t tick);
// The wait about to start sleeps past ticks on purpose: the next delivery
// runs every tick that passed, and none of them counts as late.
void SleepThroughTicks();
// The next busy wait starts a new run (nothing owed from earlier ones).
void EndDelayRun();
// Where the current busy wait ends (in the past, or 0, outside one).
uint64_t DelayDeadlineMicros();
// Sleeps until the deadline of a run of busy delays that the program has
// run ahead to, so that what it does next happens at its time.
void CatchUpWithDelays();

// --- video.cpp -----------------------------------------------------------
void VideoReset();
// The picture as it would show now: 320 x 200 in mode 4, 640 x 200 in mode 3,
// 0xRRGGBB per pixel. Returns the width; `rgb` holds 640 * 200 values.
int RenderPicture(uint32_t* rgb);
// Counts changes of everything but the display memory (mode, palette,
// text cells, cursor): the window compares it and a copy of the memory.
uint64_t VideoGeneration();
// Teletype primitives at a cell: the glyph in mode 4, the code in mode 3.
void PutCell(int row, int column, uint8_t code);
void ScrollUp();
int Columns();

// --- keyboard.cpp --------------------------------------------------------
void KeyboardReset();
void ConsoleReset();
// Beeps once for keys that a full buffer dropped (outside the event loop).
void BeepIfBufferOverflowed();
// A key from the real keyboard (window) or the key script.
bool PushKey(Key key, bool from_script);
// A click of the real pointer at the picture's pixel (x, y); false when it
// lies outside the picture or the buffer is full.
bool PushClick(int x, int y);
// The pointer counts as in use from the start (a touch screen, or clicks in
// the program before this one, or earlier in the key script).
void SetPointerInUse();
// Character and scan code that the key typing `c` gives (US layout).
bool KeyForChar(char c, Key* key);
// Key for a token name such as "Enter" or "F5" (case-insensitive).
bool KeyForName(std::string_view name, Key* key);

// --- keyscript.cpp -------------------------------------------------------
// Loads WORDSKILLS_KEYS (with its .pos offset); false and *error on failure.
bool ScriptLoad(const std::string& path, std::string* error);
void ScriptReset();
bool ScriptActive();
// At a keyboard look with the buffer empty: shots due, waits, the next key.
// Returns true when it put a key into the buffer.
void ScriptFeed(bool buffer_empty, bool* pushed);
bool ScriptUsedUp();
void ScriptKeyTaken();
// TakeKeyIf's part: the script's next key, when its waits have passed and
// `wanted` says yes, is taken at once (the shots before it written first).
bool ScriptTakeKeyIf(bool (*wanted)(const Key&), Key* key);
// When the next script key is due, or 0 when none is waiting on the clock.
uint64_t ScriptDueMicros();
void ScriptWritePos();

// --- shots.cpp -----------------------------------------------------------
bool ValidShotName(std::string_view name);
void SetShotFolder(const std::string& folder);
// Writes NAME.png and NAME.vram or NAME.txt; false and *error on failure.
bool WriteShot(std::string_view name, std::string* error);
// A shot's file, written beside its name and put in place at the commit
// (which abandons it when !written); false and *error on failure.
bool OpenShotFile(const std::string& path, OutputFile* output, std::string* error);
bool CommitShotFile(OutputFile* output, bool written, std::string* error);
// The PNG part: `rgb` is width x height of 0xRRGGBB (libpng, or the host).
bool WriteShotPng(const std::string& path, const uint32_t* rgb, int width, int height,
                  std::string* error);

}  // namespace vpc::core
