/*
 * Plays the launcher's scenes: the intro, the name entry, the greeting at the door and the
 * goodbye. RunIntro grabs the two host figures and leaves them in the shape table for RunNameEntry
 * and RunGreeting, while RunGoodbye sets up buffers, font and figure for itself. RunNameEntry
 * fills PlayerName, which both door scenes print and speak. Scenes that hand on to another release
 * their own shapes newest first, so the handles still in use do not move. Much of the drawing is
 * XOR, where repeating a draw at the same place takes it away again.
 */
#include "launcher/scenes.h"

#include <cstring>
#include <string>

#include "launcher/exchange_files.h"
#include "launcher/gfx/gfx.h"
#include "launcher/names.h"
#include "launcher/resources.h"
#include "launcher/ticks.h"
#include "launcher/tones.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/pointer.h"
#include "platform/speech.h"

namespace launcher {

namespace {

using gfx::ShapeHandle;

constexpr int kBalloonTextSet = 0;
constexpr int kShapeDissolveDelay = 5;
constexpr int kExitGoodbye = 8;

// --- intro ---

constexpr int kWalkerFrames = 9;
constexpr int kPoses = 12;
constexpr int kWalks = 6;
constexpr int kWalkY = 180;
constexpr int kWalkStep = 4;
// A walker is 4 bytes, 16 pixels, wide, so 304 puts it flush with the right edge of the 320-pixel
// screen.
constexpr int kRightWalkerStartX = 304;
// Where the twelve walkers stand when the procession is over, left to right.
constexpr int kStandX[kPoses] = {56, 72, 88, 104, 120, 144, 160, 184, 200, 216, 232, 248};

// --- door scenes ---

constexpr int kDoorFrames = 5;
constexpr int kDoorX = 144;
constexpr int kDoorY = 53;
constexpr int kHostAtDoorX = 72;
constexpr int kHostAtDoorY = 34;
constexpr int kBalloonX = 0;
constexpr int kBalloonY = 10;

struct DoorShapes {
  ShapeHandle frame[kDoorFrames];
  ShapeHandle balloon;
  ShapeHandle balloon_mask;
  ShapeHandle door_mask;
};

// Grabs, in this order: door frames 0-3, balloon image and mask from
// zov_door.cpr; door frame 4 and the door mask from zov_dor2.cpr. Buffer B
// ends up holding zov_dor2.cpr.
void GrabDoorShapes(DoorShapes* door) {
  LoadPicture("zov_door.cpr", PictureBufferB);
  // A frame is 19 bytes, 76 pixels, wide, so the four stand side by side at x 0, 76, 152 and 228.
  for (int i = 0; i < 4; ++i) door->frame[i] = gfx::INIT_SHAPE(PictureBufferB, 76 * i, 0, 19, 112);
  door->balloon = gfx::INIT_SHAPE(PictureBufferB, 0, 129, 31, 62);
  door->balloon_mask = gfx::INIT_SHAPE(PictureBufferB, 128, 129, 31, 62);
  LoadPicture("zov_dor2.cpr", PictureBufferB);
  door->frame[4] = gfx::INIT_SHAPE(PictureBufferB, 0, 0, 19, 112);
  door->door_mask = gfx::INIT_SHAPE(PictureBufferB, 84, 0, 26, 152);
}

// The list repeats the grabbing order of GrabDoorShapes; a shape added there needs the same place
// here, or a release would shift handles still to be freed.
void FreeDoorShapes(const DoorShapes& door) {
  const ShapeHandle grabbed[] = {door.frame[0], door.frame[1],     door.frame[2], door.frame[3],
                                 door.balloon,  door.balloon_mask, door.frame[4], door.door_mask};
  FreeShapesNewestFirst(grabbed, sizeof grabbed / sizeof grabbed[0]);
}

// The frames replace one another in place. At 8 ticks a frame the whole opening lasts 5 x 8 + 9 =
// 49 ticks.
void OpenDoor(const DoorShapes& door, int ticks_per_frame) {
  for (int i = 0; i < kDoorFrames; ++i) {
    gfx::PutShape(door.frame[i], kDoorX, kDoorY);
    WaitTicks(static_cast<std::int16_t>(ticks_per_frame));
  }
  WaitTicks(9);
}

// Also turns the page: text is XORed onto the balloon, so RunGreeting draws the balloon again
// before new lines, which would otherwise mix with the old ones.
void DrawBalloon(const DoorShapes& door) {
  gfx::PutMaskedShape(door.balloon_mask, door.balloon, kBalloonX, kBalloonY);
}

void BalloonLine(const char* text, int y) {
  gfx::XorText(text, BalloonTextX(text), y, kBalloonTextSet);
}

void WriteAt(int row, int column, const char* text) {
  gfx::SetCursor(row, column);
  vpc::ConsoleWrite(text);
}

}  // namespace

namespace {

// The keys (or a click) that cut the intro short for a child who has seen
// it before.
bool IntroCutKey(const vpc::Key& key) {
  return key.scan == vpc::kScanEsc || key.scan == vpc::kScanEnter || key.scan == vpc::kScanSpace ||
         vpc::IsClick(key);
}

bool IntroCut() {
  vpc::Key key;
  return vpc::TakeKeyIf(IntroCutKey, &key);
}

// True means the intro was cut short, not that the wait ran its length.
bool IntroWait(std::int16_t ticks) {
  return WaitTicksUnless(ticks, IntroCut);
}

// WORDSKILLS_INTRO=short (the driver's "intro = short") leaves the intro out.
bool IntroLeftOut() {
  const char* intro = vpc::Environment("WORDSKILLS_INTRO");
  // An unset variable or a different value plays the intro.
  return intro != nullptr && std::strcmp(intro, "short") == 0;
}

// RunIntro frees both dissolve orders even if PlayIntro stopped before making piece_d_list, so a
// fresh order must be one that FreeShapeDissolveOrder accepts.
struct IntroShapes {
  ShapeHandle piece_a, piece_b, piece_c, piece_d, piece_e;
  ShapeHandle left[kWalkerFrames];
  ShapeHandle right[kWalkerFrames];
  ShapeHandle pose[kPoses];
  gfx::ShapeDissolveOrder figure_a_list;
  gfx::ShapeDissolveOrder piece_d_list;
};

// The show itself; false as soon as a key cuts it short.
bool PlayIntro(IntroShapes* s) {
  if (gfx::DissolveShapeIn(ZovFigureA, s->figure_a_list, kShapeDissolveDelay, 0, 24, IntroCut) ||
      IntroWait(3)) {
    return false;
  }

  s->piece_d_list = gfx::MakeShapeDissolveOrder(s->piece_d);
  gfx::PutShape(s->piece_a, 108, 24);
  if (IntroWait(9)) return false;

  gfx::PutShapeDoubled(gfx::ScreenMemory(), s->piece_c, 132, 100);
  if (IntroWait(34)) return false;

  // The screen here still holds piece_a as it was put, and XOR with the same bytes gives 0, which
  // blanks the spot.
  gfx::XorShape(s->piece_a, 108, 24);
  if (gfx::DissolveShapeIn(s->piece_d, s->piece_d_list, kShapeDissolveDelay, 88, 20, IntroCut)) {
    return false;
  }

  gfx::XorShape(ZovFigureA, 0, 24);
  gfx::PutShape(ZovFigureB, 0, 24);

  // The procession: pairs of walkers meet, each pair stopping a little
  // further out than the one before.
  int limit = 140;
  // Counts across all the walks, so the every-other-step wait below keeps its rhythm from one pair
  // to the next.
  int steps = 0;
  // The limits run 140, 116, 100, 84, 68, 52. A left walker stops one step past its limit: at 140
  // it ends on x 144 while its partner ends on 304 - 144 = 160. The last pair ends on 56 and 248,
  // so the six pairs fill exactly the places in kStandX.
  for (int walk = 0; walk < kWalks; ++walk) {
    // Picks the first frame of one of three sets, 0, 3 or 6; k then cycles through the three
    // frames of that set.
    const int a_frames = (gfx::Random() % 3) * 3;
    const int b_frames = (gfx::Random() % 3) * 3;
    int k = 0;
    int left_x = 0;
    int right_x = kRightWalkerStartX;
    while (left_x <= limit) {
      ++steps;
      gfx::XorShape(s->left[a_frames + k], left_x, kWalkY);
      gfx::XorShape(s->right[b_frames + k], right_x, kWalkY);
      // Waits on odd steps alone, so a pair moves two steps, 8 pixels, for each tick waited.
      if (steps % 2 == 1 && IntroWait(1)) return false;
      // The same frames at the same places as above, before k and the positions change; otherwise
      // the XOR would leave traces.
      gfx::XorShape(s->left[a_frames + k], left_x, kWalkY);
      gfx::XorShape(s->right[b_frames + k], right_x, kWalkY);
      k = (k + 1) % 3;
      left_x += kWalkStep;
      right_x -= kWalkStep;
    }
    // Drawn once and not taken back: the pair stays standing where it stopped.
    gfx::XorShape(s->left[a_frames + k], left_x, kWalkY);
    gfx::XorShape(s->right[b_frames + k], right_x, kWalkY);
    limit -= walk == 0 ? 24 : 16;
    if (walk == 0) gfx::PutShape(s->piece_e, 52, 32);
  }
  if (IntroWait(9)) return false;

  for (int i = 0; i < kPoses; ++i) {
    PlayTone(static_cast<std::int16_t>(gfx::Random() % 4), 1, 10);
    // A plain put, so the standing walker is replaced whatever frame it stopped in.
    gfx::PutShape(s->pose[i], kStandX[i], kWalkY);
    if (IntroWait(2)) return false;
  }

  gfx::XorShape(s->piece_d, 88, 20);
  gfx::PutShape(s->piece_b, 108, 24);
  return true;
}

}  // namespace

// Expects both picture buffers to be loaded already, since it grabs from A and B without reading a
// file.
void RunIntro() {
  const gfx::PictureBuffer a = PictureBufferA;
  // The two figures are grabbed before the other pieces, so they sit at lower handles and keep
  // them when the pieces are freed.
  ZovFigureA = gfx::INIT_SHAPE(a, 0, 0, 26, 152);
  ZovFigureB = gfx::INIT_SHAPE(a, 228, 0, 23, 142);
  IntroShapes s;
  s.figure_a_list = gfx::MakeShapeDissolveOrder(ZovFigureA);
  // From here to the last pose the grabs must follow one another without a foreign shape between
  // them: the closing loop frees the whole run of handles from that pose down to this one.
  s.piece_a = gfx::INIT_SHAPE(a, 104, 0, 31, 40);
  s.piece_b = gfx::INIT_SHAPE(a, 104, 87, 32, 40);
  s.piece_c = gfx::INIT_SHAPE(a, 0, 152, 19, 24);
  s.piece_d = gfx::INIT_SHAPE(PictureBufferB, 64, 146, 55, 53);
  s.piece_e = gfx::INIT_SHAPE(a, 284, 164, 4, 8);
  for (int i = 0; i < kWalkerFrames; ++i) {
    s.left[i] = gfx::INIT_SHAPE(a, 16 * i, 179, 4, 10);
    s.right[i] = gfx::INIT_SHAPE(a, 16 * i, 190, 4, 10);
  }
  // The walkers' nine frames end at x 144, where the poses begin. Eleven fit before the right edge
  // at 320 (144 + 11 x 16), so the twelfth comes from the row below.
  for (int i = 0; i < kPoses - 1; ++i) s.pose[i] = gfx::INIT_SHAPE(a, 144 + 16 * i, 179, 4, 10);
  s.pose[kPoses - 1] = gfx::INIT_SHAPE(a, 144, 189, 4, 10);

  // The result is not needed: cut short, played out or left out, the same clean-up follows.
  if (!IntroLeftOut()) PlayIntro(&s);
  gfx::FreeShapeDissolveOrder(&s.figure_a_list);
  gfx::FreeShapeDissolveOrder(&s.piece_d_list);

  // Everything from piece A on goes; the two figures stay.
  for (ShapeHandle h = s.pose[kPoses - 1]; h >= s.piece_a; --h) gfx::FreeShape(h);
}

// Grabs from buffer B, which must hold the name entry's picture by now, and uses both figures left
// by RunIntro.
void RunNameEntry() {
  const gfx::PictureBuffer b = PictureBufferB;
  const ShapeHandle figure = gfx::INIT_SHAPE(b, 0, 0, 19, 142);
  const ShapeHandle panel1 = gfx::INIT_SHAPE(b, 192, 0, 29, 40);
  const ShapeHandle panel2 = gfx::INIT_SHAPE(b, 192, 48, 29, 40);
  const ShapeHandle panel3 = gfx::INIT_SHAPE(b, 192, 96, 29, 40);
  const ShapeHandle small_piece = gfx::INIT_SHAPE(b, 0, 161, 14, 38);

  gfx::ShapeDissolveOrder figure_b_list = gfx::MakeShapeDissolveOrder(ZovFigureB);
  gfx::ShapeDissolveOrder figure_list = gfx::MakeShapeDissolveOrder(figure);

  gfx::SetVideoMode(4);
  gfx::SelectPalette(0);

  gfx::DissolveShapeIn(ZovFigureB, figure_b_list, kShapeDissolveDelay, 12, 10);
  WaitTicks(18);

  gfx::PutShape(small_piece, 24, 154);
  WaitTicks(18);

  // Takes the dissolved figure off again by repeating it at the same place; nothing drawn since
  // then overlaps it, as small_piece starts at row 154, below the figure's last row, 151.
  gfx::XorShape(ZovFigureB, 12, 10);
  gfx::PutShape(ZovFigureA, 0, 0);
  gfx::PutShape(panel1, 104, 0);
  WaitTicks(18);

  // Same size and place as panel1, so it covers it completely; panel3 later does the same.
  gfx::PutShape(panel2, 104, 0);
  gfx::XorShape(ZovFigureA, 0, 0);
  gfx::DissolveShapeIn(figure, figure_list, kShapeDissolveDelay, 12, 10);
  WaitTicks(11);

  gfx::PutShape(panel3, 104, 0);
  WaitTicks(18);

  // The typing echoes over the dashes.
  WriteAt(10, 17, "Enter Your First Name:");
  vpc::Say("Enter your first name.");
  WriteAt(12, 20, "----------");
  // Back to the first dash, so the typed letters replace the ten dashes from the left.
  gfx::SetCursor(12, 20);
  vpc::DropTypeAhead();
  ReadNameWord(PlayerName.first);

  WriteAt(15, 17, "Enter Your Last Name:");
  vpc::Say("Enter your last name.");
  WriteAt(17, 20, "----------");
  gfx::SetCursor(17, 20);
  vpc::DropTypeAhead();
  // A second word typed at the first question is still held by ReadNameWord and is taken here
  // without waiting for new input. Dropping the type-ahead does not touch it.
  ReadNameWord(PlayerName.last);

  WaitTicks(18);
  ApplyCaseRule(PlayerName.first);
  ApplyCaseRule(PlayerName.last);

  // The five shapes of this scene in grabbing order; the host figures stay for the greeting.
  const ShapeHandle grabbed[] = {figure, panel1, panel2, panel3, small_piece};
  FreeShapesNewestFirst(grabbed, sizeof grabbed / sizeof grabbed[0]);
  gfx::FreeShapeDissolveOrder(&figure_b_list);
  gfx::FreeShapeDissolveOrder(&figure_list);
}

void RunGreeting() {
  // Comes first because the balloon lines below are drawn with the font.
  gfx::LoadFont();
  LoadPicture("zov_hse.cpr", PictureBufferA);
  DoorShapes door;
  // Loads its pictures into buffer B, so the house in A is still there to be shown.
  GrabDoorShapes(&door);

  gfx::ShowPicture(PictureBufferA);
  WriteAt(24, 4, "[Press a Key To Ring Doorbell]");
  vpc::Say("Press a key to ring the doorbell.");
  vpc::DropTypeAhead();
  ReadKeyPress();

  PlayTone(4, 5, 50);
  WaitTicks(2);
  PlayTone(9, 4, 50);

  OpenDoor(door, 8);
  // Mask and figure are both 26 bytes by 152 rows, as a masked draw needs them to match byte for
  // byte.
  gfx::PutMaskedShape(door.door_mask, ZovFigureA, kHostAtDoorX, kHostAtDoorY);

  DrawBalloon(door);
  // Placed by hand at x 36; BalloonLine would put these six characters at 32.
  gfx::XorText("Hello,", 36, 16, kBalloonTextSet);
  BalloonLine(PlayerName.first, 25);
  BalloonLine(PlayerName.last, 33);
  BalloonLine("Let The", 41);
  BalloonLine("Old Zover", 49);
  BalloonLine("Help You,", 57);
  // The three pages of the greeting are one sentence: heard as one.
  vpc::Say(std::string("Hello, ") + PlayerName.first + " " + PlayerName.last +
           ". Let the Old Zover help you, with " + kMottoLine1 + " " + kMottoLine2 +
           " Meet me in the garage in a few minutes.");
  WaitTicks(68);

  DrawBalloon(door);
  BalloonLine("With,", 28);
  BalloonLine(kMottoLine1, 37);
  BalloonLine(kMottoLine2, 45);
  WaitTicks(68);

  DrawBalloon(door);
  BalloonLine("Meet Me in", 24);
  BalloonLine("The Garage", 33);
  BalloonLine("in a Few", 41);
  BalloonLine("Minutes.", 49);
  WaitTicks(68);

  // Frees the door's shapes and nothing else, so ZovFigureA and ZovFigureB are still valid
  // afterwards.
  FreeDoorShapes(door);
}

// Starts from nothing, because RunMenu has released the buffers and the tick handler before
// calling it, and ends the program itself.
void RunGoodbye() {
  gfx::LoadFont();
  InstallTickHandler();
  AllocatePictureBuffers();
  gfx::SetVideoMode(4);
  gfx::SelectPalette(0);

  LoadPicture("zov_shp1.cpr", PictureBufferA);
  // Grabbed before the next load overwrites buffer A with the house.
  ZovFigureA = gfx::INIT_SHAPE(PictureBufferA, 0, 0, 26, 152);
  LoadPicture("zov_hse.cpr", PictureBufferA);
  DoorShapes door;
  GrabDoorShapes(&door);

  gfx::ShowPicture(PictureBufferA);
  OpenDoor(door, 7);

  gfx::PutMaskedShape(door.door_mask, ZovFigureA, kHostAtDoorX, kHostAtDoorY);
  DrawBalloon(door);
  BalloonLine("Goodbye,", 17);
  BalloonLine(PlayerName.first, 26);
  BalloonLine(PlayerName.last, 34);
  BalloonLine("Come See", 42);
  BalloonLine("Me Again", 50);
  BalloonLine("Soon!!", 58);
  vpc::Say(std::string("Goodbye, ") + PlayerName.first + " " + PlayerName.last +
           ". Come see me again soon!");
  WaitTicks(180);

  gfx::DissolveOut(0);
  // The program ends here, so the whole table is emptied at once instead of shape by shape.
  gfx::FreeAllShapes();
  ReleasePictureBuffers();
  gfx::SetVideoMode(3);
  // Done before the exit, as in RunMenu, so that the handler does not outlive the program.
  RestoreTickHandler();
  vpc::Exit(kExitGoodbye);
}

}  // namespace launcher
