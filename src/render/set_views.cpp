/*
 * Draws the set views: the thumbnail of one set's grid of cells (as a stamp preview, a set preview
 * or an animation frame) and the set editor of the current set, with their optional grids. Each
 * view first paints the cells that no character will cover, then draws the characters of the
 * current font slot, then any grid on top. Colours are resolved from the workspace's registers
 * once per call. Cell k always sits at column k % 5 and row k / 5 of its view.
 */
#include "render/set_views.h"

#include "model/canvas_geometry.h"
#include "render/glyph_draw.h"

namespace pw {

namespace {
constexpr Pixel Black = rgbPixel(0, 0, 0);

// Codes 0..GlyphCount-1 name a character; EmptyCell and any other value draw no glyph.
bool validCode(int code) { return code >= 0 && code < GlyphCount; }
}  // namespace

void drawSetThumbnail(const Workspace& ws, Surface& s, ThumbnailUse use, int setNumber, int ox, int oy) {
    // Set numbers outside 1..SetCount draw nothing and leave the surface as it was.
    if (setNumber < 1 || setNumber > SetCount) return;
    using G = SetThumbnailGeometry;
    const SetGrid& set = ws.set(setNumber);
    // The stamp preview paints only the characters, so whatever is already on the surface shows
    // around and between them.
    if (use != ThumbnailUse::StampPreview) {
        // Black wherever no cell paints: around the 80 x 80 block of cells and
        // in cells that hold no character (and, on the animation frame, empty ones).
        const int w = s.width(), h = s.height();
        const int side = G::Size.width;
        // Four bands: above the block, below it, then left and right of it across its own rows
        // only, so no pixel is painted twice; with ox = oy = 0 the first and third bands have zero
        // size.
        s.fillBox(0, 0, w, oy, Black);
        s.fillBox(0, oy + side, w, h - (oy + side), Black);
        s.fillBox(0, oy, ox, side, Black);
        s.fillBox(ox + side, oy, w - (ox + side), side, Black);
        for (int k = 0; k < SetCells; ++k) {
            const int code = set.cells[k];
            if (validCode(code)) continue;
            // Only the set preview gives empty cells their own colour; invalid codes, and every
            // empty cell on the animation frame, stay black.
            const Pixel p = use == ThumbnailUse::SetPreview && code == EmptyCell ? SetPreviewEmptyColor : Black;
            s.fillBox(ox + G::Cell * (k % 5), oy + G::Cell * (k / 5), G::Cell, G::Cell, p);
        }
    }
    const DrawColors c = drawColors(ws.colors);
    // One blitter lays the colours out once and serves every cell.
    const GlyphBlitter blitter(s, G::Scale, ws.multicolour, glyphPalette(c, ws.multicolour));
    for (int k = 0; k < SetCells; ++k) {
        const int code = set.cells[k];
        // The characters always come from the current font slot, whichever set is drawn; e.g. cell
        // k = 7 sits at column 2, row 1.
        if (validCode(code)) blitter.draw(ws.current().glyphs[code], ox + G::Cell * (k % 5), oy + G::Cell * (k / 5));
    }
    if (use == ThumbnailUse::SetPreview && ws.setPreviewGrid) {
        // v runs over Cell, 2 Cell, 3 Cell and 4 Cell: the four inner boundaries between five
        // columns and rows, with no line along the outer edges.
        for (int v = G::Cell; v <= 4 * G::Cell; v += G::Cell) {
            s.lineBox(0, v, s.width(), 1, SetPreviewGridColor);
            s.lineBox(v, 0, 1, s.height(), SetPreviewGridColor);
        }
    }
}

void drawSetEditorChar(const Workspace& ws, Surface& s, int code, int cellX, int cellY) {
    if (!validCode(code)) return;
    const DrawColors c = drawColors(ws.colors);
    const Glyph& g = ws.current().glyphs[code];
    // The Mask display only exists in four-colour mode; a one-colour font is always drawn plainly.
    if (ws.multicolour && ws.displayMode == DisplayMode::Mask) {
        // The underlay is null in the last slot, where the mask draws the current character alone.
        drawGlyphMasked(s, g, maskUnderlay(ws, code), cellX, cellY, SetEditorGeometry::Scale, c.pairs);
    } else {
        drawGlyph(s, g, cellX, cellY, SetEditorGeometry::Scale, ws.multicolour, glyphPalette(c, ws.multicolour));
    }
}

void drawSetEditor(const Workspace& ws, Surface& s) {
    using G = SetEditorGeometry;
    const SetGrid& set = ws.set(ws.currentSet);
    // Each cell is grey when empty, else black unless an opaque character covers it;
    // the Mask display is laid over black.
    const bool masked = ws.multicolour && ws.displayMode == DisplayMode::Mask;
    // Masked cells go black first because the Mask display draws background almost transparently
    // and would otherwise show what the surface held before.
    for (int k = 0; k < SetCells; ++k) {
        const int code = set.cells[k];
        if (code == EmptyCell) {
            s.fillBox(G::Cell * (k % 5), G::Cell * (k / 5), G::Cell, G::Cell, SetEditorEmptyColor);
        } else if (masked || !validCode(code)) {
            s.fillBox(G::Cell * (k % 5), G::Cell * (k / 5), G::Cell, G::Cell, Black);
        }
    }
    for (int k = 0; k < SetCells; ++k)
        if (set.cells[k] != EmptyCell) drawSetEditorChar(ws, s, set.cells[k], G::Cell * (k % 5), G::Cell * (k / 5));
    if (!ws.setEditorGrid) return;
    // Dots at every pixel corner but along the top edge, then the cell lines over them.
    for (int j = 1; j < 40 && G::Scale * j < s.height(); ++j) {
        Pixel* row = s.row(G::Scale * j);
        for (int i = 0; i < 40 && G::Scale * i < s.width(); ++i) row[G::Scale * i] = SetEditorDotColor;
    }
    // The strict < leaves the outer right and bottom edges without a line.
    for (int v = G::Cell; v < G::Size.width; v += G::Cell) {
        s.lineBox(0, v, G::Size.width, 1, SetEditorLineColor);
        s.lineBox(v, 0, 1, G::Size.height, SetEditorLineColor);
    }
}

}  // namespace pw
