// The continue prompt that ends every turn and instructions page: the key
// banner, the tune, SPACE or Esc.
#include "gamekit/banner.h"

#include "gamekit/buttons.h"
#include "gamekit/draw_string.h"
#include "gamekit/figure.h"
#include "gamekit/keys.h"
#include "gamekit/music.h"
#include "platform/video.h"

namespace gamekit {

uint16_t KeyBannerImage[kKeyBannerWords];
bool KeyBannerDrawn = false;

namespace {

constexpr int kBannerTop = 177;
constexpr std::string_view kPromptTune = "mb L30 n35n40n45";
constexpr Area kWholeScreen = {0, 0, vpc::kScreenWidth - 1, vpc::kScreenHeight - 1};
constexpr char kEscKey[] = "\x1b";

// "Push S P A C E bar or Esc" on two key caps, drawn once and then kept as
// an image: the strings are slow to run.
constexpr std::string_view kBannerStrings[] = {
    // outline of the left key cap (the space bar), colour 3
    "bm7,199c3r214e1L216h6u13e2r214d1r2l1d1u2r4f2d18g1h5u1e1u11d11g3L212",
    // letter P
    "bm11,180c1r6c2r0bm11,181c1r2c2r0bm16,181c1r2c2r0bm11,182c1r2c2r0bm17,182c1r2c2r0bm11,"
    "183c1r2c2r0bm17,183c1r2c2r0bm11,184c1r2c2r0bm16,184c1r2c2r0bm11,185c1r6c2r0bm11,"
    "186c1r2c2r0bm11,187c1r2c2r0bm11,188c1r2c2r0bm11,189c1r2c2r0",
    // letter u
    "BM21,183C1R2C2R0BM26,183c1r2c2r0BM21,184C1R2C2R0BM26,184c1r2c2r0BM21,185C1R2C2R0BM26,"
    "185c1r2c2r0BM21,186C1R2C2R0BM26,186c1r2c2r0BM21,187C1R2C2R0BM26,187c1r2c2r0BM21,"
    "188C1R2C2R0BM26,188c1r2c2r0BM22,189C1R7C2R0",
    // letter s
    "bm32,183c1r4c2r0bm31,184c1r2c2r0bm35,184c1r2c2r0bm31,185c1r3c2r0bm32,186c1r4c2r0bm34,"
    "187c1r3c2r0bm31,188c1r2c2r0bm35,188c1r2c2r0bm32,189c1r4c2r0",
    // letter h, rows 180 to 188
    "bm39,180c1r2c2r0bm39,181c1r2c2r0bm39,182c1r2c2r0bm39,183c1r6c2r0bm39,184c1r3c2r0bm44,"
    "184c1r2c2r0bm39,185c1r2c2r0bm44,185c1r2c2r0bm39,186c1r2c2r0bm44,186c1r2c2r0bm39,"
    "187c1r2c2r0bm44,187c1r2c2r0bm39,188c1r2c2r0",
    // letter h, rest
    "bm44,188c1r2c2r0bm39,189c1r2c2r0bm44,189c1r2c2r0",
    // letter S
    "bm73,180c1r5c2r0bm72,181c1r2c2r0bm77,181c1r2c1r0bm72,182c1r2c2r0bm73,183c1r3c2r0bm74,"
    "184c1r4c2r0bm76,185c1r3c2r0bm77,186c1r2c2r0bm78,187c1r2c2r0bm72,188c1r3c2r0bm78,"
    "188c1r2c2r0bm73,189c1r6c2r0",
    // letter P
    "bm90,180c1r6c2r0bm90,181c1r2c2r0bm95,181c1r2c2r0bm90,182c1r2c2r0bm96,182c1r2c2r0bm90,"
    "183c1r2c2r0bm96,183c1r2c2r0bm90,184c1r2c2r0bm95,184c1r2c2r0bm90,185c1r6c2r0bm90,"
    "186c1r2c2r0bm90,187c1r2c2r0bm90,188c1r2c2r0bm90,189c1r2c2r0",
    // letter A, rows 180 to 187
    "bm112,180c1r2c2r0bm111,181c1r4c2r0bm111,182c1r4c2r0bm110,183c1r2c2r0c1r3c2r0bm110,"
    "184c1r2c2r0bm114,184c1r2c2r0bm109,185c1r2c2r0bm114,185c1r2c2r0bm109,186c1r8c2r0bm108,"
    "187c1r2c2r0bm115,187c1r2c2r0",
    // letter A, rest
    "bm108,188c1r2c2r0bm115,188c1r2c2r0bm108,189c1r2c2r0bm115,189c1r2c2r0",
    // letter C
    "bm129,180c1r5c2r0bm128,181c1r2c2r0bm128,181c1r2c2r0bm127,182c1r2c2r0bm127,183c1r2c2r0bm127,"
    "184c1r2c2r0bm127,185c1r2c2r0bm127,186c1r2c2r0bm127,187c1r2c2r0bm128,188c1r2c2r0bm128,"
    "188c1r2c2r0bm129,189c1r5c2r0",
    // letter E
    "bm145,180c1r7c2r0bm145,181c1r2c2r0bm145,182c1r2c2r0bm145,183c1r2c2r0bm145,184c1r5c2r0bm145,"
    "185c1r2c2r0bm145,186c1r2c2r0bm145,187c1r2c2r0bm145,188c1r2c2r0bm145,189c1r7c2r0",
    // letter b, rows 180 to 186
    "bm178,180c1r2c2r0bm178,181c1r2c2r0bm178,182c1r2c2r0bm178,183c1r6c2r0bm178,184c1r2c2r0bm183,"
    "184c1r2c2r0bm178,185c1r2c2r0bm183,185c1r2c2r0bm178,186c1r2c2r0bm183,186c1r2c2r0",
    // letter b, rest
    "bm178,187c1r2c2r0bm183,187c1r2c2r0bm178,188c1r2c2r0bm183,188c1r2c2r0bm178,189c1r6c2r0",
    // letter a
    "bm188,183c1r5c2r0bm188,184c1r2c2r0bm192,184c1r2c2r0bm192,185c1r2c2r0bm188,186c1r6c2r0bm187,"
    "187c1r2c2r0bm192,187c1r2c2r0bm187,188c1r2c2r0bm192,188c1r2c2r0bm188,189c1r7c2r0",
    // letter r
    "bm197,183c1r2c2r1c1r3c2r0bm197,184c1r3c2r1c1r2c2r0bm197,185c1r2c2r0bm197,186c1r2c2r0bm197,"
    "187c1r2c2r0bm197,188c1r2c2r0bm197,189c1r2c2r0",
    // letter o
    "bm249,183c1r4c2r0bm248,184c1r2c2r0bm252,184c1r2c2r0bm247,185c1r2c2r0bm253,185c1r2c2r0bm247,"
    "186c1r2c2r0bm253,186c1r2c2r0bm247,187c1r2c2r0bm253,187c1r2c2r0bm248,188c1r2c2r0bm252,"
    "188c1r2c2r0bm249,189c1r4c2r0",
    // letter r
    "bm257,183c1r2c2r1c1r3c2r0bm257,184c1r3c2r1c1r2c2r0bm257,185c1r2c2r0bm257,186c1r2c2r0bm257,"
    "187c1r2c2r0bm257,188c1r2c2r0bm257,189c1r2c2r0",
    // outline of the right key cap (Esc), colour 3, clear of the screen's edge
    "bm287,199c3r26e1l28h6u13e2r26d1r2l1d1u2r4f2d18g1h5u1e1u11d11g3l24",
    // letter E
    "bm283,180c1r7c2r0bm283,181c1r2c2r0bm283,182c1r2c2r0bm283,183c1r2c2r0bm283,184c1r5c2r0bm283,"
    "185c1r2c2r0bm283,186c1r2c2r0bm283,187c1r2c2r0bm283,188c1r2c2r0bm283,189c1r7c2r0",
    // letter s
    "bm293,183c1r4c2r0bm292,184c1r2c2r0bm296,184c1r2c2r0bm292,185c1r3c2r0bm293,186c1r4c2r0bm295,"
    "187c1r3c2r0bm292,188c1r2c2r0bm296,188c1r2c2r0bm293,189c1r4c2r0",
    // letter c
    "bm302,183c1r4c2r0bm301,184c1r2c2r0bm305,184c1r2c2r0bm300,185c1r2c2r0bm300,186c1r2c2r0bm300,"
    "187c1r2c2r0bm301,188c1r2c2r0bm305,188c1r2c2r0bm302,189c1r4c2r0",
};

}  // namespace

void DrawKeyBanner() {
  for (std::string_view s : kBannerStrings) DrawString(s);
}

void ContinuePrompt(bool anywhere_turns_page) {
  if (KeyBannerDrawn) {
    PutSprite(0, kBannerTop, KeyBannerImage, PutAction::kXor);
  } else {
    DrawKeyBanner();
    CaptureImage(0, kBannerTop, vpc::kScreenWidth - 1, vpc::kScreenHeight - 1, KeyBannerImage);
    KeyBannerDrawn = true;
  }
  PlayMusic(kPromptTune);
  // The key caps are buttons; on a page of instructions a click anywhere
  // else turns the page, as any of its places would.
  const Button buttons[] = {AreaButton(kEscCap, kEscKey), AreaButton(kSpaceCap, " "),
                            AreaButton(kWholeScreen, " ")};
  OfferButtons(buttons, anywhere_turns_page ? 3 : 2);
  WaitSpaceOrEsc();
  WithdrawButtons();
}

}  // namespace gamekit
