// The program's icon: 16 x 16 pixel art, the built-in font's "A" in the
// Atari's rainbow colours on a blue field, shown at whole scales.
#pragma once

#include "assets/atari_palette_colors.h"

namespace pw {

constexpr int IconArtSide = 16;

// Pixel (x, y) of the art, both 0..15.
Rgb iconArtPixel(int x, int y);

}  // namespace pw
