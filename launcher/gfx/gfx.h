// The launcher's graphics toolkit.
#pragma once

#include "launcher/gfx/dissolve.h"
#include "launcher/gfx/font.h"
#include "launcher/gfx/picture_file.h"
#include "launcher/gfx/screen.h"
#include "launcher/gfx/shapes.h"
#include "launcher/gfx/sprites_boxes.h"
