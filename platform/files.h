// DOS-style file names: "OUT.DAT" and "out.dat" name one file in the
// current folder, whatever the letter case on disk; and the safe ways to
// read and replace the small data files the programs share.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace vpc {

// The path of the file that a DOS name means: an existing file in the
// current folder whose name matches without regard to case, else the name
// in lower case (new files are created with lower-case names). When several
// spellings exist, the lower-case one, the one the programs create.
std::string DosPath(std::string_view dos_name);

// fopen / remove through DosPath.
std::FILE* DosOpen(std::string_view dos_name, const char* mode);
int DosRemove(std::string_view dos_name);

// Opens a data file (through DosPath) for reading, as a regular file only:
// a FIFO, a device or a folder of that name is refused without waiting on
// it. nullptr on failure, with errno set; when the name exists but is no
// regular file, *refusal (if given) says what it is instead, such as
// "a FIFO, not a regular file" (empty otherwise).
std::FILE* OpenDataFile(std::string_view dos_name, const char* mode,
                        std::string* refusal = nullptr);

// Reads at most `limit` bytes of a data file opened as above into *bytes.
// False when it cannot be opened or read (errno and *refusal as above).
bool ReadDataFile(std::string_view dos_name, size_t limit, std::string* bytes,
                  std::string* refusal = nullptr);

// Reads the system's word list (one word a line), the first of
// /usr/share/dict/words and /usr/share/dict/american-english that is a
// regular file, at most `limit` bytes. False when neither is installed.
bool ReadSystemWordList(size_t limit, std::string* bytes);

// Replaces a small data file (through DosPath) with `bytes`, so that a reader
// finds the old file or the new one, never a part: the bytes go to a
// temporary file beside it, created under a name of its own that no other
// program uses and never through a link, which is then renamed over it.
// Where no temporary file can be made there (a folder that may not be
// written, holding a file that may) or the name is a symbolic link (its
// target is the file), the file is written in place. A name that is no
// regular file is refused. False with *error on failure; the old file is
// then whole, except when an in-place write fails half-way.
bool ReplaceDataFile(std::string_view dos_name, std::string_view bytes,
                     std::string* error = nullptr);

// Whether ReplaceDataFile could write that file now (nothing is changed).
bool CanReplaceDataFile(std::string_view dos_name, std::string* why = nullptr);

}  // namespace vpc
