/*
 * Sets up the machine, picture buffers and tick handler in a fixed order, then goes on to the
 * certificate or to the opening scenes and the menu.
 */
#include "launcher/startup.h"

#include "launcher/certificate.h"
#include "launcher/gfx/gfx.h"
#include "launcher/menu.h"
#include "launcher/resources.h"
#include "launcher/scenes.h"
#include "launcher/ticks.h"
#include "launcher/tones.h"
#include "platform/console.h"
#include "platform/machine.h"

namespace launcher {

namespace {
constexpr int kDissolveSwaps = 6000;
}  // namespace

void OnProgramEnd() {
  RestoreTickHandler();
  SpeakerOff();
}

void StartUp(int argc, char** argv) {
  vpc::Start(argc, argv);
  // Hooked before the tick handler goes in; if the program ends in between, RestoreTickHandler
  // returns at once because nothing is installed.
  vpc::SetExitHook(OnProgramEnd);
  gfx::SetVideoMode(3);
  vpc::ConsoleWrite("Loading...");
  gfx::InitGraphics();
  gfx::SeedRandom();
  gfx::MakeDissolveOrder(kDissolveSwaps);
  AllocatePictureBuffers();
  InstallTickHandler();
}

void OpeningMode() {
  LoadPicture("zov_shp1.cpr", PictureBufferA);
  LoadPicture("zov_shp2.cpr", PictureBufferB);
  gfx::SetVideoMode(4);
  gfx::SelectPalette(0);
  RunIntro();
  RunNameEntry();
  RunGreeting();
  RunMenu();
}

void LauncherMain(int argc, char** argv) {
  StartUp(argc, argv);
  // argc counts the program's own name, so 2 means one argument.
  if (argc > 1) RunCertificate();
  OpeningMode();
}

}  // namespace launcher
