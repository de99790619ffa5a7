// The screen's rows and their fonts: which slot draws a row, which glyph a
// cell shows, and the packed font a row's bytes come from.
#include "model/screen.h"

#include <gtest/gtest.h>

#include "model/packed_font.h"
#include "model/workspace.h"

namespace pw {
namespace {

// Slot n's character c has row 0 = n and row 1 = c, so every glyph tells where it came from.
Workspace signedFonts() {
    Workspace ws;
    initStartupWorkspace(ws);
    for (int slot = 1; slot <= SlotCount; ++slot) {
        for (int code = 0; code < GlyphCount; ++code) {
            Glyph& g = ws.slot(slot).glyphs[code];
            g = Glyph{};
            for (int x = 0; x < 8; ++x) {
                g.pixel[x][0] = (slot >> (7 - x)) & 1;
                g.pixel[x][1] = (code >> (7 - x)) & 1;
            }
        }
    }
    return ws;
}

TEST(Screen, RowsFollowTheCurrentSlotUntilTheyChooseOneAndRefuseWhatIsNoSlot) {
    Screen fresh;
    EXPECT_FALSE(fresh.anyRowFont());
    // Nothing that is no slot, and no row outside the screen, is taken.
    fresh.setRowFont(0, SlotCount + 1);
    fresh.setRowFont(0, -1);
    fresh.setRowFont(ViewHeight, 3);
    fresh.setRowFont(-1, 3);
    EXPECT_FALSE(fresh.anyRowFont());
    EXPECT_EQ(fresh.rowFont(0), FollowsCurrentSlot);

    Workspace ws = signedFonts();
    ws.view.setRowFont(1, 3);
    ws.view.setRowFont(2, SlotCount);
    ws.view.setRowFont(39, 1);
    ws.view.setRowFont(6, 2);
    ws.view.setRowFont(6, FollowsCurrentSlot);  // back to following
    ws.view.setRowFont(1, SlotCount + 1);        // refused: row 1 keeps slot 3
    EXPECT_TRUE(ws.view.anyRowFont());

    const struct {
        int row;
        int chosen;  // 0: the row follows
    } rows[] = {{0, 0}, {1, 3}, {2, SlotCount}, {6, 0}, {38, 0}, {39, 1}};
    for (const int current : {1, 2, 7}) {
        ws.currentSlot = current;
        for (const auto& r : rows) {
            const int expected = r.chosen == 0 ? current : r.chosen;
            EXPECT_EQ(ws.view.rowSlot(r.row, current), expected) << "row " << r.row << ", current " << current;
            EXPECT_EQ(rowPackedFont(ws, r.row), packedFont(ws, expected)) << "row " << r.row << ", current " << current;
            for (const int code : {0, 65, 127}) {
                ws.view[17][r.row] = code;
                EXPECT_EQ(cellGlyph(ws, 17, r.row), &ws.slot(expected).glyphs[code])
                    << "row " << r.row << ", current " << current << ", code " << code;
            }
        }
    }
}

TEST(Screen, AnEmptyCellOrAPlaceOffTheScreenShowsNoGlyph) {
    Workspace ws = signedFonts();
    ws.view.setRowFont(4, 5);
    ws.view[3][4] = 65;
    const struct {
        int x, y, code;  // code -2: leave the cell as it is
    } cases[] = {
        {3, 4, EmptyCell}, {3, 4, GlyphCount}, {3, 4, -7}, {ViewWidth, 4, -2}, {-1, 4, -2}, {3, ViewHeight, -2}, {3, -1, -2},
    };
    for (const auto& c : cases) {
        Workspace w = ws;
        if (c.code != -2) w.view[c.x][c.y] = c.code;
        EXPECT_EQ(cellGlyph(w, c.x, c.y), nullptr) << c.x << "," << c.y << " holding " << c.code;
    }
    ASSERT_NE(cellGlyph(ws, 3, 4), nullptr);
    EXPECT_EQ(*cellGlyph(ws, 3, 4), ws.slot(5).glyphs[65]);
}

}  // namespace
}  // namespace pw
