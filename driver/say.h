// The driver's messages: one line on standard error, "wordskills: ...".
#pragma once

#include <string>

namespace driver {

void Say(const std::string& line);

}  // namespace driver
