// What a name that is no regular file names, for a refusal in one line:
// "a FIFO, not a regular file". Header-only: the tools and the driver say it
// the same way as the virtual PC.
#pragma once

#include <sys/stat.h>

#include <string>

namespace vpc {

inline std::string NotARegularFile(mode_t mode) {
  const char* what = S_ISDIR(mode)                    ? "a folder"
                     : S_ISFIFO(mode)                 ? "a FIFO"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                     : S_ISSOCK(mode)                 ? "a socket"
                                                      : "a special file";
  return std::string(what) + ", not a regular file";
}

}  // namespace vpc
