// Reads a window's contents back from an X server, for the window tests.
#pragma once

#include <string>

#include "platform/host/tests/screen_capture.h"

namespace host_test {

// The contents of the first window titled `name`, as the X server has
// them; empty when there is none.
Capture CaptureWindow(const std::string& display_name, const char* name);

}  // namespace host_test
