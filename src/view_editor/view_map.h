// The View Editor's 60 x 40 screen of character codes: painting it cell by
// cell or a set at a time, the export region, and what one mouse event over
// the map does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/hit_boxes.h"
#include "model/mouse.h"
#include "model/workspace.h"

namespace pw {

// The region counts as valid when it lies inside the map with room to spare:
// start X < 60, start Y < 40, start X + width < 60, start Y + height < 40.
// Only a valid region is outlined and exported.
bool isValidRegion(const ExportRegion& r);

// The part of a region inside the map: columns left..right-1, rows top..bottom-1.
struct RegionSpan {
    int left = 0, top = 0, right = 0, bottom = 0;
};
RegionSpan regionSpan(const ExportRegion& r);

// The cells of a region, row by row from its top-left cell: codes 0..127 and
// -1 for an empty cell. The part of the region outside the map is left out.
std::vector<std::int32_t> regionCells(const Workspace& ws, const ExportRegion& r);

// Copies the current set onto the map with its top-left cell at (column,
// row): empty set cells leave the map as it is, and the part beyond the
// right or bottom edge is dropped.
void stampSet(Workspace& ws, int column, int row);

// Empties every cell.
void clearViewMap(Workspace& ws);

struct MapMouseResult {
    bool onCell = false;      // false: the mouse is over no cell and nothing happened
    int column = 0;
    int row = 0;
    bool changed = false;     // a cell changed: redraw without the stamp preview
    bool stampPreview = false;  // redraw with the current set's preview at the cell
};

// One mouse event at canvas point (x, y), placed on a cell by the map's hit
// boxes, with the buttons held (compared as a
// whole, so two held together are neither): with the left button the cell takes
// pickedChar, or with "Set draw" on the current set is stamped there; the
// right button empties the one cell. With "Set draw" on and nothing
// painted, the set's preview follows the mouse.
MapMouseResult viewMapMouse(Workspace& ws, const HitBoxTable& boxes, int x, int y, int held);

// The window title naming the hovered cell.
std::string viewEditorTitle(int column, int row);

}  // namespace pw
