// What the games of the package share: the screen, keys, files, the
// opening, the title and instructions, the guide figure, list boxes, the
// score, praise, balloon, frames, the turn's steps and the continue banner.
// Each piece's header says what it offers.
#pragma once

#include "gamekit/attempt.h"
#include "gamekit/balloon.h"
#include "gamekit/banner.h"
#include "gamekit/data_lines.h"
#include "gamekit/draw_string.h"
#include "gamekit/figure.h"
#include "gamekit/frame.h"
#include "gamekit/instructions.h"
#include "gamekit/keys.h"
#include "gamekit/lists.h"
#include "gamekit/music.h"
#include "gamekit/no_trap.h"
#include "gamekit/opening.h"
#include "gamekit/pauses.h"
#include "gamekit/play_record.h"
#include "gamekit/player_file.h"
#include "gamekit/score_file.h"
#include "gamekit/score_panel.h"
#include "gamekit/screen.h"
#include "gamekit/session.h"
#include "gamekit/title.h"
#include "gamekit/turn.h"
#include "gamekit/turn_order.h"
#include "gamekit/word_list.h"
#include "gamekit/wrap.h"
