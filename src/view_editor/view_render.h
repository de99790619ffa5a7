// Drawing the View Editor's map: its characters, the current set's stamp
// preview, the grid and the export region's outline.
#pragma once

#include "model/workspace.h"
#include "render/surface.h"

namespace pw {

// No stamp preview.
constexpr int NoStamp = -1;

// Repaints the map canvas: the 960 x 640 map from (0, 0), each character in
// the font of its row (black where cells are empty), the stamp preview with its top-left at (stampX, stampY) unless
// stampX is NoStamp, the grid when it is on, and the white outline of a valid
// export region. The canvas beyond the map is black.
void drawViewMap(const Workspace& ws, Surface& s, int stampX = NoStamp, int stampY = 0);

constexpr Pixel ViewGridColor = rgbPixel(48, 48, 48);
constexpr Pixel RegionOutlineColor = rgbPixel(255, 255, 255);

}  // namespace pw
