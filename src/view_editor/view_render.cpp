#include "view_editor/view_render.h"

#include <algorithm>

#include "model/canvas_geometry.h"
#include "render/glyph_draw.h"
#include "render/set_views.h"
#include "view_editor/view_map.h"

namespace pw {

void drawViewMap(const Workspace& ws, Surface& s, int stampX, int stampY) {
    using G = ViewMapGeometry;
    constexpr Pixel Black = rgbPixel(0, 0, 0);
    // The canvas can be a few pixels wider than the map.
    s.fillBox(G::Size.width, 0, s.width() - G::Size.width, s.height(), Black);
    s.fillBox(0, G::Size.height, G::Size.width, s.height() - G::Size.height, Black);

    const DrawColors c = drawColors(ws.colors);
    const GlyphBlitter blitter(s, G::Scale, ws.multicolour, glyphPalette(c, ws.multicolour));
    // Only the cells the canvas shows; a character covers its whole cell, an empty one is black.
    const int columns = std::min(G::Columns, (s.width() + G::Cell - 1) / G::Cell);
    const int rows = std::min(G::Rows, (s.height() + G::Cell - 1) / G::Cell);
    for (int r = 0; r < rows; ++r) {
        for (int col = 0; col < columns; ++col) {
            if (const Glyph* glyph = cellGlyph(ws, col, r)) {
                blitter.draw(*glyph, G::Cell * col, G::Cell * r);
            } else {
                s.fillBox(G::Cell * col, G::Cell * r, G::Cell, G::Cell, Black);
            }
        }
    }

    if (stampX != NoStamp) drawSetThumbnail(ws, s, ThumbnailUse::StampPreview, ws.currentSet, stampX, stampY);

    if (ws.viewGrid) {
        for (int i = 1; i < G::Rows; ++i) s.lineBox(0, G::Cell * i, G::Size.width, 1, ViewGridColor);
        for (int j = 1; j < G::Columns; ++j) s.lineBox(G::Cell * j, 0, 1, G::Size.height, ViewGridColor);
    }

    const ExportRegion& region = ws.exportRegion;
    if (isValidRegion(region)) {
        // Along the boundary of exactly the cells the export writes; a line of
        // length 0 draws nothing.
        const int x = G::Cell * region.x, y = G::Cell * region.y;
        const int w = G::Cell * region.width, h = G::Cell * region.height;
        s.lineBox(x, y, w, 1, RegionOutlineColor);
        s.lineBox(x, y, 1, h, RegionOutlineColor);
        s.lineBox(x + w, y, 1, h, RegionOutlineColor);
        s.lineBox(x, y + h, w, 1, RegionOutlineColor);
    }
}

}  // namespace pw
