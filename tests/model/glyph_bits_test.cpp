// A character's pixels and its Atari bytes: every way between them agrees
// with the byte layout (bit 7 the leftmost pixel, the left pixel of a pair its
// high bit) and comes back to where it started.
#include "model/glyph_bits.h"

#include <gtest/gtest.h>

#include <random>

#include "model/packed_font.h"

namespace pw {
namespace {

Glyph randomGlyph(std::mt19937& rng) {
    Glyph g;
    for (auto& column : g.pixel)
        for (auto& p : column) p = static_cast<std::uint8_t>(rng() & 1);
    return g;
}

TEST(GlyphBits, RowsFollowTheAtariByteLayout) {
    // One pixel at a time: where it lands in the row byte and in the word.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            Glyph g;
            g.pixel[x][y] = 1;
            EXPECT_EQ(glyphRowByte(g, y), 0x80 >> x) << x << "," << y;
            EXPECT_EQ(glyphRowBits(g), GlyphRows{0x80u >> x} << (8 * y)) << x << "," << y;
            EXPECT_EQ(pixelAt(glyphRowBits(g), x, y), 1);
            EXPECT_EQ(withPixel(0, x, y, 1), glyphRowBits(g));
        }
    }
    std::mt19937 rng(8);
    for (int round = 0; round < 50; ++round) {
        const Glyph g = randomGlyph(rng);
        const GlyphRows rows = glyphRowBits(g);
        EXPECT_EQ(glyphFromRows(rows), g);
        for (int y = 0; y < 8; ++y) {
            EXPECT_EQ(rowByte(rows, y), glyphRowByte(g, y));
            for (int f = 0; f < 4; ++f) {
                EXPECT_EQ(pairAt(rows, f, y), g.pair(2 * f, y));
                // Setting a pair to what it holds changes nothing; setting
                // it to another value changes that pair alone.
                EXPECT_EQ(withPair(rows, f, y, g.pair(2 * f, y)), rows);
                const int other = (g.pair(2 * f, y) + 1) & 3;
                const GlyphRows changed = withPair(rows, f, y, other);
                EXPECT_EQ(pairAt(changed, f, y), other);
                EXPECT_EQ(changed & ~(GlyphRows{3} << (8 * y + 6 - 2 * f)),
                          rows & ~(GlyphRows{3} << (8 * y + 6 - 2 * f)));
            }
        }
    }
}

TEST(GlyphBits, PackedFontBytesAreTheRows) {
    std::mt19937 rng(1024);
    std::array<Glyph, GlyphCount> glyphs;
    for (auto& g : glyphs) g = randomGlyph(rng);
    PackedFont font{};
    packGlyphs(glyphs, font);
    PackedFont stored{};
    for (int code = 0; code < GlyphCount; ++code) {
        const GlyphRows rows = glyphRowBits(font, code);
        EXPECT_EQ(rows, glyphRowBits(glyphs[code])) << code;
        for (int y = 0; y < 8; ++y) EXPECT_EQ(font[8 * code + y], glyphRowByte(glyphs[code], y)) << code;
        storeGlyphRows(stored, code, rows);
    }
    EXPECT_EQ(stored, font);
    std::array<Glyph, GlyphCount> back{};
    unpackGlyphs(font, back);
    EXPECT_EQ(back, glyphs);
}

}  // namespace
}  // namespace pw
