// The two small text files shared with the games: out.dat (the child's name
// and the menu choice, written here, read back after a game) and in.dat
// (the two numbers a game leaves for the certificate).
#pragma once

#include <string>

#include "launcher/exchange_format.h"

namespace launcher {

// The child's name, filled by the name entry or read back from out.dat.
extern NameFields PlayerName;

inline constexpr char kCannotCreatePlayerFile[] = "Error: Cannot open data file out.dat\n";
inline constexpr char kCannotOpenPlayerFile[] = "Error: Cannot open player data file out.dat\n";
inline constexpr char kCannotOpenScoreFile[] = "Error:cannot open input data file in.dat\n";

// Replaces out.dat whole (vpc::ReplaceDataFile), so that a failure leaves
// the old file. False when any step fails.
bool WritePlayerFile(const char* first, const char* last, int game_index);

// Reads out.dat as "%s %s %i"; fields the file does not supply keep their
// contents. False when the file cannot be opened; when the name is no
// regular file, *refusal says what it is (vpc::OpenDataFile).
bool ReadPlayerFile(NameFields* name, int* game_index, std::string* refusal = nullptr);

// Reads in.dat as "%i %i", with the same rules.
bool ReadScoreFile(int* first, int* second, std::string* refusal = nullptr);

// A number as "%2i" writes it: right-aligned in two characters at least.
std::string FormatScore(int value);

// The failure ends: the message on the console (for a name that is no
// regular file, the `refusal` instead), then exit status 0 (the exit hook
// restores the tick handler).
[[noreturn]] void ExitCannotCreatePlayerFile();
[[noreturn]] void ExitCannotOpenPlayerFile(const std::string& refusal = "");
[[noreturn]] void ExitCannotOpenScoreFile(const std::string& refusal = "");

}  // namespace launcher
