// The launcher: greets the child, takes the name, offers the games and
// hands the choice to the driver through out.dat and the exit code.
#include "launcher/startup.h"

int main(int argc, char** argv) {
  launcher::LauncherMain(argc, argv);
}
