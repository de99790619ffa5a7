/*
 * Steps, drags and paints each map row's font choice, kept in ws.view through rowFont and
 * setRowFont. A press steps one row and records the choice in a RowStripDrag. Later moves copy it
 * over the rows crossed, and drawRowStrip paints the same choices back.
 */
#include "view_editor/row_strip.h"

#include <algorithm>
#include <string>

#include "assets/default_atari_font.h"
#include "model/glyph_bits.h"
#include "render/glyph_draw.h"

namespace pw {

// Past the last slot the choice wraps to following the current slot; previousRowFont wraps from
// following back to SlotCount.
int nextRowFont(int font) { return font >= SlotCount ? FollowsCurrentSlot : font + 1; }
int previousRowFont(int font) { return font <= FollowsCurrentSlot ? SlotCount : font - 1; }

namespace {

// How many rows the strip shows, a row cut by its lower edge included.
int shownRows(int shownHeight) {
    // Rounds up: a shownHeight of 100 gives (100 + 15) / 16 = 7 rows, the seventh cut off, and
    // never more than the map has.
    return std::clamp((shownHeight + RowStripGeometry::Cell - 1) / RowStripGeometry::Cell, 0, ViewHeight);
}

bool setRows(Workspace& ws, int from, int to, int font) {
    bool changed = false;
    // The span is inclusive and may run upwards; every row in it is set, and changed reports
    // whether any of them held another font.
    for (int y = std::min(from, to); y <= std::max(from, to); ++y) {
        changed |= ws.view.rowFont(y) != font;
        ws.view.setRowFont(y, font);
    }
    return changed;
}

}  // namespace

bool rowStripMouse(Workspace& ws, RowStripDrag& drag, CanvasAction action, int x, int y, int held, int shownHeight) {
    const int rows = shownRows(shownHeight);
    switch (action) {
        case CanvasAction::Press:
        case CanvasAction::DoubleClick: {
            drag.active = false;
            if (x < 0 || x >= RowStripGeometry::Width || y < 0 || y >= shownHeight || y / RowStripGeometry::Cell >= rows)
                return false;
            if (held != LeftButton && held != RightButton) return false;
            const int row = y / RowStripGeometry::Cell;
            const int font = held == LeftButton ? nextRowFont(ws.view.rowFont(row)) : previousRowFont(ws.view.rowFont(row));
            ws.view.setRowFont(row, font);
            drag = {true, font, row};
            return true;
        }
        case CanvasAction::Move: {
            if (!drag.active || held == NoButton || rows == 0) return false;
            // Example: with 7 rows shown, y = 500 clamps to 111, which is row 6.
            const int row = std::clamp(y, 0, rows * RowStripGeometry::Cell - 1) / RowStripGeometry::Cell;
            // Filling from lastRow rather than setting only the current row leaves no gap when the
            // mouse jumps several rows between two moves.
            const bool changed = setRows(ws, drag.lastRow, row, drag.font);
            drag.lastRow = row;
            return changed;
        }
        case CanvasAction::Release:
            drag.active = false;
            return false;
    }
    return false;
}

void clearRowFonts(Workspace& ws) {
    for (int y = 0; y < ViewHeight; ++y) ws.view.setRowFont(y, FollowsCurrentSlot);
}

void drawRowStrip(const Workspace& ws, Surface& s) {
    using G = RowStripGeometry;
    const Pixel digitColors[2] = {RowStripCellColor, RowStripDigitColor};
    const GlyphBlitter digits(s, 1, false, digitColors);
    s.fillBox(0, 0, s.width(), s.height(), RowStripLineColor);
    for (int y = 0; y < ViewHeight; ++y) {
        const int top = G::Cell * y;
        if (top >= s.height()) break;
        // The last line of each cell stays black, so the cells stand apart.
        s.fillBox(0, top, G::Width, G::Cell - 1, RowStripCellColor);
        const int font = ws.view.rowFont(y);
        if (font == FollowsCurrentSlot) continue;
        const std::string number = std::to_string(font);
        // Centred: one digit starts at (20 - 8) / 2 = 6, the two digits of 10 at 2; vertically the
        // digits sit (16 - 8) / 2 = 4 pixels below the cell's top.
        int left = (G::Width - 8 * static_cast<int>(number.size())) / 2;
        for (const char digit : number) {
            // The built-in font keeps the digits at codes 16..25.
            digits.draw(glyphRowBits(DefaultAtariFont, 16 + (digit - '0')), left, top + (G::Cell - 8) / 2);
            left += 8;
        }
    }
}

}  // namespace pw
