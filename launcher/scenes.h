// The scenes around the menu: the intro, the name entry and the doorbell
// greeting before it, the goodbye after the quit entry.
#pragma once

namespace launcher {

// Motto of the greeting's second balloon page ("Help You, With, ...").
inline constexpr char kMottoLine1[] = "Word";
inline constexpr char kMottoLine2[] = "Skills!";

// With the four-colour mode on, the tick handler installed, buffer A holding
// zov_shp1.cpr and buffer B zov_shp2.cpr. Each returns when it is done.
void RunIntro();
void RunNameEntry();
void RunGreeting();

// After the menu has released the buffers and restored the tick handler:
// plays the goodbye at the door and ends the program with status 8.
[[noreturn]] void RunGoodbye();

}  // namespace launcher
