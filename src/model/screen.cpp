/*
 * Finds the glyph a View Editor cell shows. It returns nullptr for a cell off the screen, an empty
 * or non-character code, or a row slot outside 1..10.
 */
#include "model/screen.h"

#include "model/workspace.h"

namespace pw {

const Glyph* cellGlyph(const Workspace& ws, int x, int y) {
    if (x < 0 || x >= ViewWidth || y < 0 || y >= ViewHeight) return nullptr;
    const int code = ws.view[x][y];
    if (code < 0 || code >= GlyphCount) return nullptr;
    const int slot = ws.view.rowSlot(y, ws.currentSlot);
    if (slot < 1 || slot > SlotCount) return nullptr;
    return &ws.slot(slot).glyphs[code];
}

}  // namespace pw
