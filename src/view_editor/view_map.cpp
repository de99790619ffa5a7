/*
 * Implements the map operations on ws.view, which is indexed [column][row]. regionSpan clamps any
 * region to the map, so the readers here and in the export never index outside it. isValidRegion
 * is the stricter test that the outline and the binary export require.
 */
#include "view_editor/view_map.h"

#include <algorithm>

namespace pw {

bool isValidRegion(const ExportRegion& r) {
    // The sums are formed only once the starts are known to be small, and the
    // sizes never negative, so nothing overflows whatever a region holds.
    return r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 && r.x < ViewWidth && r.y < ViewHeight &&
           r.width < ViewWidth && r.height < ViewHeight && r.x + r.width < ViewWidth && r.y + r.height < ViewHeight;
}

RegionSpan regionSpan(const ExportRegion& r) {
    // Wide sums: a region may hold any numbers.
    const auto clamp = [](long long v, int limit) { return static_cast<int>(std::clamp(v, 0LL, 0LL + limit)); };
    return {clamp(r.x, ViewWidth), clamp(r.y, ViewHeight), clamp(0LL + r.x + r.width, ViewWidth),
            clamp(0LL + r.y + r.height, ViewHeight)};
}

std::vector<std::int32_t> regionCells(const Workspace& ws, const ExportRegion& r) {
    const RegionSpan span = regionSpan(r);
    std::vector<std::int32_t> cells;
    for (int row = span.top; row < span.bottom; ++row)
        for (int column = span.left; column < span.right; ++column) cells.push_back(ws.view[column][row]);
    return cells;
}

void stampSet(Workspace& ws, int column, int row) {
    const SetGrid& set = ws.set(ws.currentSet);
    for (int j = 0; j < 5; ++j) {
        for (int k = 0; k < 5; ++k) {
            const int x = column + k, y = row + j;
            // Set cells are row-major, five to a row.
            const int cell = set.cells[5 * j + k];
            // Cells falling off any edge are skipped one by one, so a stamp at column 57 writes
            // only its first three columns.
            if (x >= 0 && x < ViewWidth && y >= 0 && y < ViewHeight && cell != EmptyCell) ws.view[x][y] = cell;
        }
    }
}

void clearViewMap(Workspace& ws) { ws.view.clearCells(); }

MapMouseResult viewMapMouse(Workspace& ws, const HitBoxTable& boxes, int x, int y, int held) {
    MapMouseResult r;
    const int box = hitTest(boxes, ViewMapBoxes, x, y);
    if (box < 0) return r;
    r.onCell = true;
    r.column = boxes[box].col;
    r.row = boxes[box].row;
    r.stampPreview = ws.viewSetDraw;
    if (held == LeftButton) {
        if (ws.viewSetDraw) {
            stampSet(ws, r.column, r.row);
        } else {
            ws.view[r.column][r.row] = ws.pickedChar;
        }
        r.changed = true;
    } else if (held == RightButton) {
        // "Set draw" or not, the right button empties one cell.
        ws.view[r.column][r.row] = EmptyCell;
        r.changed = true;
    }
    // A paint makes the caller redraw the plain map rather than the preview.
    if (r.changed) r.stampPreview = false;
    return r;
}

std::string viewEditorTitle(int column, int row) {
    return "View Editor  (X: " + std::to_string(column) + ", Y: " + std::to_string(row) + ")";
}

}  // namespace pw
