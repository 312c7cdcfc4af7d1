// The form of the exchange files out.dat and in.dat, without the machine:
// how their bytes are written and scanned. The launcher reads and writes the
// files through the virtual PC (exchange_files.h); the driver reads the same
// bytes with the same rules, so both agree on the name and the score.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace launcher {

// Each name lives in a field of this many bytes: at most 19 characters and
// the terminating zero. Longer names in out.dat are cut to 19 on reading.
constexpr int kNameFieldBytes = 20;

struct NameFields {
  char first[kNameFieldBytes] = "";
  char last[kNameFieldBytes] = "";
};

inline constexpr char kPlayerFileName[] = "out.dat";
inline constexpr char kScoreFileName[] = "in.dat";

// Of out.dat and in.dat only the first megabyte is read (in a moment): the
// programs write less than 50 bytes, and a file without white space or
// without end must not hold the certificate up.
constexpr size_t kExchangeFileReadLimit = 1024 * 1024;

// The bytes of out.dat: each line ends in CR LF, as the games expect.
std::string FormatPlayerFile(const char* first, const char* last, int game_index);

// Scanning as "%s" and "%i" do: white space is skipped first. A word keeps
// at most kNameFieldBytes - 1 characters and the rest of it is dropped. A
// number takes an optional sign and a leading 0x for hexadecimal or 0 for
// octal. Both return false (and leave *out alone) when nothing is there.
bool ScanWord(std::FILE* file, char (&out)[kNameFieldBytes]);
bool ScanInteger(std::FILE* file, int* out);

// out.dat's bytes scanned as "%s %s %i", in.dat's as "%i %i": fields the
// bytes do not supply keep their contents. Each returns how many fields it
// read.
int ScanPlayerFile(const std::string& bytes, NameFields* name, int* game_index);
int ScanScoreFile(const std::string& bytes, int* first, int* second);

}  // namespace launcher
