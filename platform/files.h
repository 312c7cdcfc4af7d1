// DOS-style file names: "OUT.DAT" and "out.dat" name one file in the
// current folder, whatever the letter case on disk.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vpc {

// The path of the file that a DOS name means: an existing file in the
// current folder whose name matches without regard to case, else the name
// in lower case (new files are created with lower-case names).
std::string DosPath(std::string_view dos_name);

// fopen / remove / rename through DosPath.
std::FILE* DosOpen(std::string_view dos_name, const char* mode);
int DosRemove(std::string_view dos_name);
int DosRename(std::string_view from, std::string_view to);

}  // namespace vpc
