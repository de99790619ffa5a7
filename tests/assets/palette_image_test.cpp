/*
 * Checks the built-in palette picture pixel by pixel against its colour table. The picture has a
 * 16-pixel heading band along the top and left, then a 16-by-8 grid of cells with one-pixel lines
 * between them, then a grey margin. areaOf sorts each pixel into one of those areas from its
 * coordinates alone. show prints colours as six hex digits, so a failing comparison names the
 * colour it got.
 */
#include "assets/palette_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/default_atari_font.h"

namespace pw {
namespace {

constexpr Rgb Grey{240, 240, 240};
constexpr Rgb Black{0, 0, 0};
// Near-black but not black, so a grid line can be told apart from the black ink of a heading
// glyph.
constexpr Rgb Line{1, 1, 1};

std::string show(Rgb c) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

enum class Area { Heading, Margin, GridLine, Cell };

// The order matters: the heading band wins over everything and the margin over the lines. For
// example (144, 100) is the last vertical grid line, (145, 100) is margin, and (16, 20) is a grid
// line because 16 is a multiple of 16.
Area areaOf(int x, int y) {
    if (x < 16 || y < 16) return Area::Heading;
    if (x > 144 || y > 272) return Area::Margin;
    if (x % 16 == 0 || y % 16 == 0) return Area::GridLine;
    return Area::Cell;
}

// Also checks that every call hands back the same object, so the picture is built once and then
// shared.
const RgbImage& builtIn() {
    const RgbImage& image = atariPaletteImage();
    EXPECT_EQ(&image, &atariPaletteImage());
    return image;
}

TEST(PaletteImage, HasTheExpectedSize) {
    const RgbImage& image = builtIn();
    EXPECT_EQ(image.width, 161);
    EXPECT_EQ(image.height, 289);
    EXPECT_EQ(image.rgb.size(), 161u * 289u * 3u);
}

TEST(PaletteImage, TableIsIndexedByHueThenLuminance) {
    struct Case { int hue; int column; Rgb rgb; };
    const Case cases[] = {
        {0, 0, {0x00, 0x00, 0x00}}, {0, 7, {0xEE, 0xEE, 0xEE}}, {1, 3, {0xA9, 0x5E, 0x06}},
        {7, 1, {0x02, 0x1C, 0xAD}}, {9, 3, {0x1B, 0x8A, 0x9A}}, {13, 0, {0x01, 0x1C, 0x00}},
        {15, 7, {0xFF, 0xE2, 0x8A}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(show(AtariPaletteColors[c.hue][c.column]), show(c.rgb)) << "hue " << c.hue << " column " << c.column;
    // Hue 10 and column 3, whose heading reads 6, since the columns are labelled 0, 2, 4 up to E.
    EXPECT_EQ(paletteRegisterValue(10, 3), 0xA6);
}

TEST(PaletteImage, EveryCellIsFilledWithItsColour) {
    const RgbImage& image = builtIn();
    ASSERT_EQ(image.width, 161);
    ASSERT_EQ(image.height, 289);
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 8; ++col) {
            const Rgb want = AtariPaletteColors[row][col];
            int wrong = 0;
            // Only the 15-by-15 inside of each cell, starting one pixel past its top-left grid
            // line; for hue 2, column 1 that is x 33..47, y 49..63.
            for (int y = 16 * row + 17; y <= 16 * row + 31; ++y)
                for (int x = 16 * col + 17; x <= 16 * col + 31; ++x) wrong += !(image.pixel(x, y) == want);
            EXPECT_EQ(wrong, 0) << "hue " << row << " column " << col << " should be " << show(want);
        }
}

// Grid lines are exactly the line colour, headings hold only grey and black,
// margins only grey, and the line colour appears nowhere but on grid lines.
TEST(PaletteImage, EveryPixelMatchesItsArea) {
    const RgbImage& image = builtIn();
    ASSERT_EQ(image.width, 161);
    ASSERT_EQ(image.height, 289);
    int gridPixels = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb p = image.pixel(x, y);
            switch (areaOf(x, y)) {
            case Area::GridLine:
                ++gridPixels;
                ASSERT_EQ(show(p), show(Line)) << "grid line at " << x << "," << y;
                break;
            case Area::Heading:
                ASSERT_TRUE(p == Grey || p == Black) << show(p) << " in heading at " << x << "," << y;
                break;
            case Area::Margin:
                ASSERT_EQ(show(p), show(Grey)) << "margin at " << x << "," << y;
                break;
            case Area::Cell:
                ASSERT_FALSE(p == Line) << "line colour inside a cell at " << x << "," << y;
                break;
            }
        }
    // Nine vertical lines at x 16..144 each span y 16..272, 257 pixels; seventeen horizontal lines
    // at y 16..272 each span x 16..144, 129 pixels; the 9*17 crossings are counted twice, so they
    // are subtracted once.
    EXPECT_EQ(gridPixels, 9 * 257 + 17 * 129 - 9 * 17);
}

// Each heading is the built-in font's glyph for the hex digit, black, with its
// 8x8 box 4 pixels in from the top-left of the 16x16 heading box.
TEST(PaletteImage, HeadingsShowTheHexDigitsInTheBuiltInFont) {
    struct Heading { int boxX; int boxY; char digit; };  // digit 0: blank corner
    std::vector<Heading> headings{{0, 0, 0}};
    // Column col is headed by the hex digit of 2*col, and row row by the hex digit of row.
    for (int col = 0; col < 8; ++col) headings.push_back({16 + 16 * col, 0, "02468ACE"[col]});
    for (int row = 0; row < 16; ++row) headings.push_back({0, 16 + 16 * row, "0123456789ABCDEF"[row]});

    const RgbImage& image = builtIn();
    ASSERT_EQ(image.width, 161);
    ASSERT_EQ(image.height, 289);
    for (const Heading& h : headings) {
        // The glyph index the test expects for each digit in the built-in font: '7' gives 23 and
        // 'A' gives 33; the blank corner is compared with glyph 0 and needs no ink.
        const int code = h.digit == 0 ? 0 : h.digit <= '9' ? 16 + (h.digit - '0') : 33 + (h.digit - 'A');
        int inkPixels = 0;
        int wrong = 0;
        int firstWrongX = -1;
        int firstWrongY = -1;
        for (int dy = 0; dy < 16; ++dy)
            for (int dx = 0; dx < 16; ++dx) {
                const bool inGlyph = dx >= 4 && dx < 12 && dy >= 4 && dy < 12;
                // Each glyph is eight bytes, one per pixel row, with the leftmost pixel in the
                // high bit.
                const bool ink = inGlyph && (DefaultAtariFont[code * 8 + dy - 4] & (0x80 >> (dx - 4)));
                const Rgb p = image.pixel(h.boxX + dx, h.boxY + dy);
                inkPixels += p == Black;
                if (!(p == (ink ? Black : Grey)) && wrong++ == 0) {
                    firstWrongX = dx;
                    firstWrongY = dy;
                }
            }
        EXPECT_EQ(wrong, 0) << "heading '" << h.digit << "' at " << h.boxX << "," << h.boxY
                            << ", first wrong pixel at " << firstWrongX << "," << firstWrongY << " in its box";
        if (h.digit != 0) {
            EXPECT_GT(inkPixels, 0) << "heading '" << h.digit << "' is blank";
        }
    }
}

}  // namespace
}  // namespace pw
