// The statistics sheet's layout and its frame colours, without a display.
#include "usage/usage_sheet.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/glyph_bits.h"

namespace pw {
namespace {

// The cases fit cells 36 pixels wide and 44 high, 32 to a row over four rows, so the sheet is 1152
// by 176 and (1151, 175) is code 127; a point on or past either edge, or a negative one, gives
// NoChar.
TEST(UsageSheet, APointOfTheSheetNamesTheCodeOfItsCell) {
    const struct {
        int x, y, code;
    } cases[] = {
        {0, 0, 0},          {35, 43, 0},        {36, 0, 1},      {0, 44, 32},       {1151, 175, 127},
        {usageCellX(65) + 10, usageCellY(65) + 30, 65},          {1152, 0, NoChar}, {0, 176, NoChar},
        {-1, 0, NoChar},    {0, -1, NoChar},
    };
    for (const auto& c : cases) EXPECT_EQ(usageSheetCode(c.x, c.y), c.code) << c.x << "," << c.y;
}

TEST(UsageSheet, EachGroupOfCopiesHasAFrameColourOfItsOwn) {
    auto ws = std::make_unique<Workspace>();
    prepareTables(*ws);
    // Every code of slot 1 gets a glyph built from its own code, so the only equal glyphs are the
    // copies made next.
    for (int c = 0; c < GlyphCount; ++c) ws->slot(1).glyphs[c] = glyphFromRows(GlyphRows(c) << 8 | 1);
    // Two groups: 3, 9 and 40; 7 and 8. Code 50, a copy of 3, is unused.
    for (int c : {9, 40, 50}) ws->slot(1).glyphs[c] = ws->slot(1).glyphs[3];
    ws->slot(1).glyphs[8] = ws->slot(1).glyphs[7];
    int x = 0;
    // Row 0 of the map uses six codes; 50 is left off, so its copy of 3 counts as unused.
    for (int c : {3, 9, 40, 7, 8, 11}) ws->view[x++][0] = c;
    const FontUsage u = fontUsage(*ws, 1);

    const Pixel first = usageGroupColor(u, 3), second = usageGroupColor(u, 7);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(usageGroupColor(u, 9), first);
    EXPECT_EQ(usageGroupColor(u, 40), first);
    EXPECT_EQ(usageGroupColor(u, 8), second);
    for (int alone : {11, 50, 0}) EXPECT_EQ(usageGroupColor(u, alone), 0u) << alone;
    // 128 codes less the 6 placed on the map leaves 122 unused.
    EXPECT_EQ(usageSheetTotals(u), "Font 1: 6 used, 3 duplicates, 122 unused");
}

}  // namespace
}  // namespace pw
