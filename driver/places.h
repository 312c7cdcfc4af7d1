// Where the driver finds the programs it runs and the data files: fixed
// when it is built. The build tree's driver runs the build's programs with
// the source tree's data; the installed one looks from its own folder to
// the installed folders (libexec/wordskills, share/wordskills), so that it
// works wherever the package is installed.
#pragma once

#include <string>

namespace driver {

std::string ProgramFolder();
std::string DataFolder();

}  // namespace driver
