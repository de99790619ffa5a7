// How the picture readers name colours in their messages: the registers by
// their names, a picture's colours as #RRGGBB.
#pragma once

#include <string>

#include "assets/atari_palette_colors.h"
#include "model/colors.h"

namespace pw {

// "LUM", "BAK", "PF0".."PF3" for registers 1..6.
const char* registerName(int reg);
// "#C2771F".
std::string hexColor(Rgb c);
// A register's display colour as a picture holds it.
Rgb pictureColor(DisplayColor c);

}  // namespace pw
