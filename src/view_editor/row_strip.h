// The strip beside the View Editor's map: one small cell per map row, as high
// as the row, that shows the slot the row is drawn with when it chose one and
// nothing when it follows the current slot. Clicking a cell steps the row's
// choice; dragging over the strip hands the first row's choice to every row
// the mouse crosses.
#pragma once

#include "model/mouse.h"
#include "model/workspace.h"
#include "render/surface.h"

namespace pw {

struct RowStripGeometry {
    static constexpr int Cell = 16;  // as high as a map row
    static constexpr int Width = 20;
    static constexpr int Gap = 4;    // between the map canvas and the strip
    // How much wider the View Editor is for the strip.
    static constexpr int WindowExtra = Width + Gap;
};

// A row's choice after a left click: follows -> 1 -> 2 ... -> 10 -> follows;
// and after a right click, the same order backwards.
int nextRowFont(int font);
int previousRowFont(int font);

// A drag over the strip: the choice the first row pressed took, and the row
// the mouse was last over.
struct RowStripDrag {
    bool active = false;
    int font = FollowsCurrentSlot;
    int lastRow = 0;
};

// One mouse event at strip point (x, y) with the buttons held (compared as a
// whole) while the strip shows shownHeight pixels of it. A press of exactly the
// left button steps the row under it forward, of exactly the right button
// backwards, and starts a drag; moving with a button held gives every row
// between the last one and the one under the mouse the drag's choice; a
// release ends the drag. Only rows the strip shows are reached: a drag that
// leaves the strip stops at its first or last shown row. Answers whether a
// row's font changed.
bool rowStripMouse(Workspace& ws, RowStripDrag& drag, CanvasAction action, int x, int y, int held, int shownHeight);

// Every row follows the current slot again.
void clearRowFonts(Workspace& ws);

// Paints the strip: each row's cell, with the slot it chose in the built-in
// font's digits, white on grey; a row that follows shows an empty cell. The
// surface beyond the forty rows is black.
void drawRowStrip(const Workspace& ws, Surface& s);

constexpr Pixel RowStripCellColor = rgbPixel(40, 40, 40);
constexpr Pixel RowStripDigitColor = rgbPixel(255, 255, 255);
constexpr Pixel RowStripLineColor = rgbPixel(0, 0, 0);

}  // namespace pw
