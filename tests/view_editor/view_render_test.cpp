// The View Editor's map canvas at chosen pixels.
#include "view_editor/view_render.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "render/glyph_draw.h"

#include "render/render_test_util.h"

namespace pw {
namespace {

using testing::Black;
using testing::regPixel;
using testing::startedWorkspace;
using testing::White;

// Each map cell is a glyph drawn at scale 2, so 16 pixels square; columns past the last cell, such
// as x 963, are never drawn and should stay black.
constexpr int MapWidth = 964, MapHeight = 640;

TEST(ViewMapDrawing, AnEmptyMapShowsOnlyTheDefaultRegionsOutline) {
    Workspace ws = startedWorkspace();
    PixelImage img(MapWidth, MapHeight);
    // The canvas is first filled with a non-black colour, so the black pixels checked below show
    // that drawViewMap clears the whole canvas itself.
    img.data().assign(img.data().size(), rgbPixel(1, 2, 3));
    Surface s = img.surface();
    drawViewMap(ws, s);
    // These pixels lie on the top, right, left and bottom edges of the default region's 64-pixel
    // outline, which is 4 cells a side.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{63, 0}, std::pair{64, 0}, std::pair{64, 63}, std::pair{0, 64},
                              std::pair{30, 64}})
        EXPECT_PIXEL(img, x, y, White);
    // The corner (64, 64) stays open: each line is 64 pixels long from its start.
    for (const auto& [x, y] : {std::pair{64, 64}, std::pair{1, 1}, std::pair{65, 10}, std::pair{10, 65}, std::pair{65, 65},
                              std::pair{959, 639}, std::pair{963, 300}})
        EXPECT_PIXEL(img, x, y, Black);
}

TEST(ViewMapDrawing, OutlinesOnlyAValidRegionAndAWidthZeroRegionAsOneLine) {
    Workspace ws = startedWorkspace();
    PixelImage img(MapWidth, MapHeight);
    Surface s = img.surface();
    // With x 1 and width 59, the region reaches column 60. The all-black canvas shows that no
    // outline is drawn for such a region.
    ws.exportRegion = {1, 0, 59, 4};
    drawViewMap(ws, s);
    for (int y = 0; y < MapHeight; ++y)
        for (int x = 0; x < MapWidth; ++x) ASSERT_EQ(img.pixel(x, y), Black) << x << "," << y;

    // Cell (2, 2) starts at pixel (32, 32). With width 0 and height 3, the outline is one vertical
    // line from y 32 to 79, which is 48 pixels. The checks at (32, 80) and (33, 32) show that it
    // is neither longer nor joined by a horizontal edge.
    ws.exportRegion = {2, 2, 0, 3};
    drawViewMap(ws, s);
    for (int y = 32; y < 80; ++y) EXPECT_PIXEL(img, 32, y, White);
    EXPECT_PIXEL(img, 32, 80, Black);
    EXPECT_PIXEL(img, 33, 32, Black);
    EXPECT_PIXEL(img, 31, 40, Black);
}

TEST(ViewMapDrawing, CharactersInBothModesAndTheGridOverTheStamp) {
    Workspace ws = startedWorkspace();
    ws.exportRegion = {59, 39, 0, 0};  // out of the way
    // Cell (3, 2) starts at pixel (48, 32). Glyph row 1 covers y 34 and 35, and bits 3 and 4 cover
    // x 54 to 57.
    ws.view[3][2] = 1;                 // "!": row 1 is 0x18, pixels 3 and 4
    PixelImage img(MapWidth, MapHeight);
    Surface s = img.surface();
    drawViewMap(ws, s);
    EXPECT_PIXEL(img, 48 + 6, 32 + 2, White);
    EXPECT_PIXEL(img, 48 + 9, 32 + 3, White);
    EXPECT_PIXEL(img, 48 + 4, 32 + 2, Black);

    ws.multicolour = true;
    // In multicolour mode each 2-bit pair is 4 pixels wide. Pairs 01, 10, 11 and 00 fall at x
    // offsets 0, 4, 8 and 12 and give Pf0, Pf1, Pf2 and the background.
    testing::setRow(ws.current().glyphs[1], 0, "01 10 11 00");
    drawViewMap(ws, s);
    EXPECT_PIXEL(img, 48 + 0, 32, regPixel(ws, ColorPf0));
    EXPECT_PIXEL(img, 48 + 7, 33, regPixel(ws, ColorPf1));
    EXPECT_PIXEL(img, 48 + 8, 32, regPixel(ws, ColorPf2));
    EXPECT_PIXEL(img, 48 + 12, 32, regPixel(ws, ColorBak));

    // The stamp preview shows the set where the map is, its empty cells let the map through, and the grid lies over both.
    ws.view[6][5] = 1;
    ws.set(1).cells[0] = 1;
    ws.viewGrid = true;
    // The pointer at (80, 80) is over cell (5, 5). The stamp's first cell puts glyph 1 there, and
    // the map's own glyph 1 sits in cell (6, 5) at x 96.
    drawViewMap(ws, s, 80, 80);
    EXPECT_PIXEL(img, 80 + 1, 80 + 1, regPixel(ws, ColorPf0));
    EXPECT_PIXEL(img, 96 + 1, 80 + 1, regPixel(ws, ColorPf0));  // the map's own character beside it
    // Grid lines run along the cell edges at x 80 and y 96, and they are drawn over the stamp's
    // and the map's pixels.
    EXPECT_PIXEL(img, 80, 85, ViewGridColor);
    EXPECT_PIXEL(img, 85, 96, ViewGridColor);
    EXPECT_PIXEL(img, 100, 640 - 1, Black);
}

// The map as its cells' glyphs drawn one by one, each from the slot given for
// its row, at the map's scale; black elsewhere.
PixelImage mapDrawnByHand(const Workspace& ws, const std::array<int, ViewHeight>& rowSlots) {
    PixelImage img(MapWidth, MapHeight);
    Surface s = img.surface();
    const DrawColors c = drawColors(ws.colors);
    for (int y = 0; y < ViewHeight; ++y) {
        for (int x = 0; x < ViewWidth; ++x) {
            // Empty cells draw nothing, so they stay black, as the canvas starts.
            const int code = ws.view[x][y];
            if (code != EmptyCell)
                drawGlyph(s, ws.slot(rowSlots[y]).glyphs[code], 16 * x, 16 * y, 2, ws.multicolour,
                          glyphPalette(c, ws.multicolour));
        }
    }
    return img;
}

TEST(ViewMapDrawing, EachRowIsDrawnWithItsOwnFontAndRowsThatFollowWithTheCurrentSlot) {
    Workspace base = startedWorkspace();
    base.exportRegion = {59, 39, 0, 0};  // out of the way
    // Three different fonts: the built-in one, its inverse and a diagonal pattern.
    for (int code = 0; code < GlyphCount; ++code) {
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                // Slot 2 becomes slot 1's inverse and slot 5 a diagonal pattern, so a row drawn
                // from the wrong slot shows up in its pixels.
                base.slot(2).glyphs[code].pixel[x][y] = 1 - base.slot(1).glyphs[code].pixel[x][y];
                base.slot(5).glyphs[code].pixel[x][y] = (x + y + code) % 3 == 0;
            }
        }
    }
    for (int y = 0; y < ViewHeight; ++y)
        for (int x = 0; x < ViewWidth; ++x) base.view[x][y] = (x + 7 * y) % (GlyphCount + 1) - 1;

    const struct {
        const char* what;
        int current;
        std::vector<std::pair<int, int>> chosen;  // (row, slot)
    } cases[] = {
        {"every row follows slot 1", 1, {}},
        {"every row follows slot 5", 5, {}},
        {"rows with fonts of their own", 2, {{0, 5}, {1, 1}, {20, 5}, {39, 1}}},
        {"a row choosing the current slot", 5, {{3, 5}, {4, 2}}},
    };
    for (const bool multicolour : {false, true}) {
        for (const auto& c : cases) {
            Workspace ws = base;
            ws.multicolour = multicolour;
            ws.currentSlot = c.current;
            std::array<int, ViewHeight> rowSlots;
            // Rows that set no font of their own are expected to follow the current slot.
            rowSlots.fill(c.current);
            for (const auto& [row, slot] : c.chosen) {
                ws.view.setRowFont(row, slot);
                rowSlots[row] = slot;
            }
            PixelImage img(MapWidth, MapHeight);
            Surface s = img.surface();
            drawViewMap(ws, s);
            const PixelImage expected = mapDrawnByHand(ws, rowSlots);
            // The comparison is exact at every pixel. The message gives the cell as the pixel
            // divided by 16.
            for (int y = 0; y < MapHeight; ++y)
                for (int x = 0; x < MapWidth; ++x)
                    ASSERT_EQ(img.pixel(x, y), expected.pixel(x, y))
                        << c.what << (multicolour ? ", four colours" : ", one colour") << ": cell (" << x / 16 << ", "
                        << y / 16 << ") at (" << x << ", " << y << ")";
        }
    }
}

}  // namespace
}  // namespace pw
