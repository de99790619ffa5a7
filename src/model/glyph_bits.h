// A character as the Atari keeps it: eight row bytes, bit 7 of each the
// leftmost pixel. The drawing, the picture imports and anything that compares
// characters by their bytes go through these few functions, so there is one
// idea of which bit is which pixel.
#pragma once

#include <cstdint>

#include "model/workspace.h"

namespace pw {

// A character's eight rows in one word: row y in bits 8y..8y+7, bit 7 of each
// byte the leftmost pixel (the eight bytes of a packed font read in order,
// lowest first). In four-colour mode the pair at columns 2f, 2f+1 of row y is
// the two-bit field at bit 8y + 6 - 2f, its left pixel the high bit.
using GlyphRows = std::uint64_t;

// Row y of a glyph as the Atari byte.
std::uint8_t glyphRowByte(const Glyph& g, int y);
// The glyph's eight rows.
GlyphRows glyphRowBits(const Glyph& g);
// The glyph whose rows these are.
Glyph glyphFromRows(GlyphRows rows);

// The eight bytes of character `code` (0..127) of a packed font, and back.
GlyphRows glyphRowBits(const PackedFont& font, int code);
void storeGlyphRows(PackedFont& font, int code, GlyphRows rows);

// Row y's byte of the rows.
constexpr std::uint8_t rowByte(GlyphRows rows, int y) { return static_cast<std::uint8_t>(rows >> (8 * y)); }
// The pixel 0/1 at column x of row y, and the pair value 0..3 at pair column
// f (0..3) of row y.
constexpr int pixelAt(GlyphRows rows, int x, int y) { return static_cast<int>((rows >> (8 * y + 7 - x)) & 1); }
constexpr int pairAt(GlyphRows rows, int f, int y) { return static_cast<int>((rows >> (8 * y + 6 - 2 * f)) & 3); }
// The rows with that pixel or pair set to value (which must fit).
constexpr GlyphRows withPixel(GlyphRows rows, int x, int y, int value) {
    const int at = 8 * y + 7 - x;
    return (rows & ~(GlyphRows{1} << at)) | (static_cast<GlyphRows>(value & 1) << at);
}
constexpr GlyphRows withPair(GlyphRows rows, int f, int y, int value) {
    const int at = 8 * y + 6 - 2 * f;
    return (rows & ~(GlyphRows{3} << at)) | (static_cast<GlyphRows>(value & 3) << at);
}

}  // namespace pw
