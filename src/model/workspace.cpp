/*
 * A new document starts with the built-in font in fontBuffer. Start-up empties the sets and view,
 * then fills slot 1.
 */
#include "model/workspace.h"

#include "assets/default_atari_font.h"
#include "model/packed_font.h"

namespace pw {

Document::Document() : fontBuffer(DefaultAtariFont) {}

void prepareTables(Workspace& ws) {
    for (SetGrid& s : ws.sets) s.cells.fill(EmptyCell);
    ws.view.clearCells();
}

void initStartupWorkspace(Workspace& ws) {
    prepareTables(ws);
    // unpackFont reads fontBuffer, so this copy must come first.
    loadDefaultFont(ws);
    unpackFont(ws, 1);
    ws.editedChar = 1;
}

}  // namespace pw
