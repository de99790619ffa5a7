// Reading a font back from a picture laid out as the image export: 32
// characters to a row, each Atari pixel a square of a x a picture pixels
// (a = 1..4), in the given colours and mode; the inverse half below may be
// left out.
#pragma once

#include <string>

#include "assets/png_codec.h"
#include "model/colors.h"
#include "model/workspace.h"

namespace pw {

// Fills font from the picture. In one-colour mode LUM is a set pixel and BAK
// a clear one; in four-colour mode BAK, PF0, PF1 and PF2 are the pairs 00, 01,
// 10 and 11. Every block of a picture pixels across (2a for a pair) and a
// down must be one colour, the colours the reading must tell apart must
// differ, and an inverse half must show the same characters (LUM and BAK
// swapped, or PF3 for 11). Refuses a picture that breaks a rule, naming the
// first place that breaks it, and leaves font alone then.
Outcome importFontPicture(const RgbImage& picture, const ColorRegisters& colors, bool multicolour, PackedFont& font);

}  // namespace pw
