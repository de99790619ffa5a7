/*
 * Converts a character between the editor's Glyph of one byte per pixel, the 64-bit GlyphRows word
 * and the eight bytes of a packed font, always with bit 7 of a row as its leftmost pixel.
 */
#include "model/glyph_bits.h"

#include <bit>
#include <cstring>

namespace pw {

std::uint8_t glyphRowByte(const Glyph& g, int y) {
    std::uint8_t b = 0;
    // Only each pixel's low bit is kept, and column x goes to bit 7 - x; a set pixel at x = 2
    // gives 0x20.
    for (int x = 0; x < 8; ++x) b |= static_cast<std::uint8_t>((g.pixel[x][y] & 1) << (7 - x));
    return b;
}

// Pixels are 0 or 1, so the columns can be shifted into place all rows at once.
GlyphRows glyphRowBits(const Glyph& g) {
    GlyphRows rows = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (int x = 0; x < 8; ++x) {
            std::uint64_t column;
            std::memcpy(&column, g.pixel[x].data(), sizeof column);
            // Byte y of column x lands at bits 8y..8y+7, so the shift by 7 - x moves pixel (x, y)
            // to bit 8y + 7 - x, its place in row y's byte.
            rows |= column << (7 - x);
        }
    } else {
        for (int y = 0; y < 8; ++y) rows |= static_cast<GlyphRows>(glyphRowByte(g, y)) << (8 * y);
    }
    return rows;
}

Glyph glyphFromRows(GlyphRows rows) {
    Glyph g;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) g.pixel[x][y] = static_cast<std::uint8_t>(pixelAt(rows, x, y));
    return g;
}

GlyphRows glyphRowBits(const PackedFont& font, int code) {
    GlyphRows rows = 0;
    for (int y = 0; y < 8; ++y) rows |= static_cast<GlyphRows>(font[8 * code + y]) << (8 * y);
    return rows;
}

void storeGlyphRows(PackedFont& font, int code, GlyphRows rows) {
    for (int y = 0; y < 8; ++y) font[8 * code + y] = rowByte(rows, y);
}

}  // namespace pw
