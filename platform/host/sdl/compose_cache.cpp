// Xlib's input method parses the locale's whole Compose table (half a
// megabyte) at every start unless it may keep a cache of it: a folder of
// the user's own, which Xlib checks against the table itself.
#include <cstdlib>
#include <string>

#include "platform/host/sdl/private/window.h"

namespace vpc::sdl {

void UseComposeCache() {
  if (std::getenv("XCOMPOSECACHE")) return;
  std::string base = UserFolder("XDG_CACHE_HOME", ".cache");
  if (base.empty()) return;
  std::string folder = base + "/wordskills/compose/";
  if (MakeFolders(folder)) setenv("XCOMPOSECACHE", folder.c_str(), 0);
}

}  // namespace vpc::sdl
