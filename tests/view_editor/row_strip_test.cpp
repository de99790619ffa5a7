// The strip of the rows' fonts without a window: the order a click steps a
// row through, what presses, drags and releases do to the rows, and the
// strip's drawing pixel by pixel.
#include "view_editor/row_strip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/default_atari_font.h"
#include "render/render_test_util.h"

namespace pw {
namespace {

using testing::startedWorkspace;

// nextRowFont and previousRowFont walk a ring of eleven values, follows and slots 1 to 10, so
// eleven steps either way come back to the start.
TEST(RowStrip, AClickStepsThroughFollowsAndTheTenSlotsBothWays) {
    // Left clicks from "follows": 1, 2, ... 10, then back to follows.
    int font = FollowsCurrentSlot;
    std::vector<int> forward;
    for (int i = 0; i < 11; ++i) forward.push_back(font = nextRowFont(font));
    EXPECT_EQ(forward, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, FollowsCurrentSlot}));
    std::vector<int> backward;
    for (int i = 0; i < 11; ++i) backward.push_back(font = previousRowFont(font));
    EXPECT_EQ(backward, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, FollowsCurrentSlot}));
}

// One mouse event fed to rowStripMouse: held is a mask of buttons, and x defaults to 5, inside the
// strip.
struct StripEvent {
    CanvasAction action;
    int y;
    int held;
    int x = 5;
};

// Each case starts from its row fonts, feeds its events through one RowStripDrag and checks every
// row. In the drag down, the press on row 3 steps it from follows to 1 and the move to row 7 hands
// 1 to rows 4 to 7, so row 5, never under the pointer, and row 6, which had 2, both end at 1. With
// a shown height of 100, y = 99 still lands in row 6 while y = 100 reaches nothing.
TEST(RowStrip, PressesStepARowAndDragsHandItsChoiceToEveryRowCrossed) {
    using A = CanvasAction;
    // Row is the height of one row's cell, so k * Row is the top pixel line of row k.
    constexpr int Row = RowStripGeometry::Cell;
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> before;  // row, font
        int shownHeight;
        std::vector<StripEvent> events;
        std::vector<std::pair<int, int>> after;  // every row not named follows
        bool changed;                            // what the last event answered
    } cases[] = {
        {"a left press steps the row forward", {}, 640, {{A::Press, 2 * Row + 3, LeftButton}}, {{2, 1}}, true},
        {"the row's last pixel line is the row", {{2, 4}}, 640, {{A::Press, 3 * Row - 1, LeftButton}}, {{2, 5}}, true},
        {"a right press steps it backwards", {{2, 4}}, 640, {{A::Press, 2 * Row, RightButton}}, {{2, 3}}, true},
        {"from follows backwards is slot 10", {}, 640, {{A::Press, 39 * Row, RightButton}}, {{39, 10}}, true},
        {"from 10 forward is follows", {{0, 10}}, 640, {{A::Press, 0, LeftButton}}, {}, true},
        {"a double click steps again",
         {},
         640,
         {{A::Press, 0, LeftButton}, {A::Release, 0, NoButton}, {A::DoubleClick, 0, LeftButton}},
         {{0, 2}},
         true},
        {"two buttons together step nothing", {}, 640, {{A::Press, 0, LeftButton | RightButton}}, {}, false},
        {"the middle button steps nothing", {}, 640, {{A::Press, 0, MiddleButton}}, {}, false},
        {"a move without a press changes nothing", {}, 640, {{A::Move, 4 * Row, LeftButton}}, {}, false},
        {"a drag down gives the first row's new choice to each row crossed, skipped ones too",
         {{4, 6}, {6, 2}},
         640,
         {{A::Press, 3 * Row + 8, LeftButton}, {A::Move, 4 * Row, LeftButton}, {A::Move, 7 * Row + 15, LeftButton}},
         {{3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}},
         true},
        {"a right drag up takes the backward step along",
         {{10, 3}},
         640,
         {{A::Press, 10 * Row, RightButton}, {A::Move, 8 * Row, RightButton}},
         {{8, 2}, {9, 2}, {10, 2}},
         true},
        {"moving back over rows already given changes nothing more",
         {},
         640,
         {{A::Press, 5 * Row, LeftButton}, {A::Move, 6 * Row, LeftButton}, {A::Move, 5 * Row, LeftButton}},
         {{5, 1}, {6, 1}},
         false},
        {"a release ends the drag",
         {},
         640,
         {{A::Press, 5 * Row, LeftButton}, {A::Release, 5 * Row, NoButton}, {A::Move, 9 * Row, LeftButton}},
         {{5, 1}},
         false},
        {"a move with no button held gives nothing",
         {},
         640,
         {{A::Press, 5 * Row, LeftButton}, {A::Move, 9 * Row, NoButton}},
         {{5, 1}},
         false},
        {"a press below the rows the strip shows reaches no row",
         {},
         100,
         {{A::Press, 100, LeftButton}, {A::Press, 7 * Row, LeftButton}},
         {},
         false},
        {"a row cut by the strip's lower edge is reached", {}, 100, {{A::Press, 99, LeftButton}}, {{6, 1}}, true},
        {"a drag beyond the strip's lower edge stops at its last shown row",
         {},
         100,
         {{A::Press, 4 * Row, LeftButton}, {A::Move, 30 * Row, LeftButton}},
         {{4, 1}, {5, 1}, {6, 1}},
         true},
        {"a drag above the strip stops at the first row",
         {{2, 9}},
         640,
         {{A::Press, 2 * Row, LeftButton}, {A::Move, -50, LeftButton, -30}},
         {{0, 10}, {1, 10}, {2, 10}},
         true},
        {"a press left or right of the strip reaches no row",
         {},
         640,
         {{A::Press, 0, LeftButton, -1}, {A::Press, 0, LeftButton, RowStripGeometry::Width}},
         {},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh workspace per case, so no choice leaks between them.
        Workspace ws = startedWorkspace();
        for (const auto& [row, font] : c.before) ws.view.setRowFont(row, font);
        // One drag state for the whole event list, kept between events.
        RowStripDrag drag;
        bool changed = false;
        // changed ends up as the answer to the last event only, which the cases' changed field
        // records.
        for (const StripEvent& e : c.events) changed = rowStripMouse(ws, drag, e.action, e.x, e.y, e.held, c.shownHeight);
        EXPECT_EQ(changed, c.changed);
        // Rows no case names are expected to follow the current slot.
        std::vector<int> expected(ViewHeight, FollowsCurrentSlot), actual;
        for (const auto& [row, font] : c.after) expected[static_cast<std::size_t>(row)] = font;
        for (int y = 0; y < ViewHeight; ++y) actual.push_back(ws.view.rowFont(y));
        EXPECT_EQ(actual, expected);
    }
}

TEST(RowStrip, AllRowsFollowAgainAndTheCellsStay) {
    Workspace ws = startedWorkspace();
    ws.view[3][7] = 65;
    // Every third row gets slot 1 + y % SlotCount, so several rows differ.
    for (int y = 0; y < ViewHeight; y += 3) ws.view.setRowFont(y, 1 + y % SlotCount);
    clearRowFonts(ws);
    EXPECT_FALSE(ws.view.anyRowFont());
    EXPECT_EQ(ws.view[3][7], 65);
}

// What the strip must show at (x, y): each row's cell grey with a black last
// line, and the slot it chose in the built-in font's digits, centred.
Pixel expectedStripPixel(const Workspace& ws, int x, int y) {
    constexpr int Cell = RowStripGeometry::Cell;
    const int row = y / Cell, inCell = y % Cell;
    // Past the last row, past the strip's width, or on a cell's last pixel line, the strip shows
    // the line colour.
    if (row >= ViewHeight || x >= RowStripGeometry::Width || inCell == Cell - 1) return RowStripLineColor;
    const int font = ws.view.rowFont(row);
    if (font == FollowsCurrentSlot) return RowStripCellColor;
    const std::string number = std::to_string(font);
    // Digits are 8 pixels wide and centred: in a 20-wide strip "10" starts at (20 - 16) / 2 = 2
    // and "7" at (20 - 8) / 2 = 6; at width 23, "7" starts at 7.
    const int left = (RowStripGeometry::Width - 8 * static_cast<int>(number.size())) / 2;
    // gx and gy place the pixel within the digits; (Cell - 8) / 2 centres a glyph's 8 lines in the
    // cell.
    const int gx = x - left, gy = inCell - (Cell - 8) / 2;
    if (gx < 0 || gx >= 8 * static_cast<int>(number.size()) || gy < 0 || gy >= 8) return RowStripCellColor;
    // Digit d is drawn with glyph code 16 + d of the built-in font.
    const int code = 16 + (number[static_cast<std::size_t>(gx / 8)] - '0');
    // Each glyph is 8 bytes, one per line, with its leftmost pixel in bit 0x80: gx % 8 = 3 tests
    // 0x10.
    const bool on = DefaultAtariFont[static_cast<std::size_t>(8 * code + gy)] & (0x80 >> (gx % 8));
    return on ? RowStripDigitColor : RowStripCellColor;
}

TEST(RowStrip, ShowsEachChosenSlotInDigitsAndNothingForARowThatFollows) {
    Workspace ws = startedWorkspace();
    ws.view.setRowFont(0, 1);
    ws.view.setRowFont(1, 10);
    ws.view.setRowFont(5, 7);
    ws.view.setRowFont(39, 4);
    // 20 by 640 fits the 40 rows, 23 wide checks centring in an odd width, 700 leaves space below
    // the last row and 390 cuts rows off.
    for (const auto& [width, height] : {std::pair{20, 640}, std::pair{23, 700}, std::pair{20, 390}}) {
        PixelImage img(width, height);
        // Prefilled with one colour so pixels drawRowStrip leaves unpainted are compared too.
        img.data().assign(img.data().size(), rgbPixel(1, 2, 3));
        Surface s = img.surface();
        drawRowStrip(ws, s);
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (img.pixel(x, y) != expectedStripPixel(ws, x, y) && ++wrong < 5)
                    ADD_FAILURE() << "strip " << width << "x" << height << " at (" << x << ", " << y << ")";
        EXPECT_EQ(wrong, 0);
    }
    // The digits are there: "1" has its stem at columns 3 and 4 of its glyph, row 1 onwards.
    PixelImage img(20, 640);
    Surface s = img.surface();
    drawRowStrip(ws, s);
    EXPECT_EQ(img.pixel(6 + 3, 4 + 2), RowStripDigitColor);
    // The same spot in row 2, which follows, is plain cell colour.
    EXPECT_EQ(img.pixel(6 + 3, 16 * 2 + 4 + 2), RowStripCellColor);  // row 2 follows
}

}  // namespace
}  // namespace pw
