#include "assets/app_icon.h"

#include "assets/default_atari_font.h"

namespace pw {

// The "A" at 2 pixels per Atari pixel, each of its rows in another hue, on
// the editor's PF2 blue.
Rgb iconArtPixel(int x, int y) {
    constexpr int CodeA = 33;
    const Rgb field{44, 119, 207};
    const unsigned row = DefaultAtariFont[CodeA * 8 + y / 2];
    if (!(row & (0x80u >> (x / 2)))) return field;
    // One hue per glyph row, yellow through orange, red, violet and green to
    // turquoise, at luminance 8 (column 4); the first and last rows are empty.
    constexpr int rowHues[8] = {0, 0xE, 0x1, 0x3, 0x5, 0xB, 0x9, 0};
    return AtariPaletteColors[rowHues[y / 2]][4];
}

}  // namespace pw
