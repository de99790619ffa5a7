#include "render/char_views.h"

#include <algorithm>

#include "model/canvas_geometry.h"
#include "render/glyph_draw.h"

namespace pw {

namespace {
constexpr Pixel Black = rgbPixel(0, 0, 0);

// The backdrop and the grid lines reach past the drawable area, as the
// drawing rules give them; the surface clips them.
constexpr int SheetBackdropWidth = 570;
constexpr int SheetGridLineHeight = 140;
}  // namespace

// Drawn as layers: a black backdrop 570 x 135, the characters, then grid lines
// at every 17th row (17..119, across) and column (17..527, down to row 139)
// over the first screen row or column of the character after them. The
// characters cover all but the seventeenth row and column of each cell, so the
// backdrop and the grid are written afterwards, one band of characters at a
// time while its rows are still at hand.
void drawFontSheet(const Workspace& ws, Surface& s) {
    using G = FontSheetGeometry;
    const DrawColors c = drawColors(ws.colors);
    const auto& glyphs = ws.current().glyphs;
    // The inverse half shows codes 128..255, which the Atari derives from 0..127.
    const GlyphBlitter halves[2] = {GlyphBlitter(s, G::Scale, ws.multicolour, glyphPalette(c, ws.multicolour)),
                                    GlyphBlitter(s, G::Scale, ws.multicolour, inverseGlyphPalette(c, ws.multicolour))};
    std::uint64_t rows[GlyphCount];
    for (int code = 0; code < GlyphCount; ++code) rows[code] = glyphRowBits(glyphs[code]);

    const int charsRight = G::Pitch * G::Columns - 1;  // 543: right of the last character
    const int right = std::min(SheetBackdropWidth, s.width());
    const int gridRight = std::min(G::Pitch * (G::Columns - 1) + 1, right);  // the last line is at x = 527
    const int backdropBottom = std::min(G::Size.height, s.height());
    constexpr int bands = 2 * GlyphCount / G::Columns;
    for (int band = 0; band < bands; ++band) {
        const int top = G::Pitch * band;
        const int firstCode = (band % (bands / 2)) * G::Columns;
        for (int col = 0; col < G::Columns; ++col) halves[band / (bands / 2)].draw(rows[firstCode + col], G::Pitch * col, top);
        for (int y = top; y < std::min(top + G::Pitch, backdropBottom); ++y) {
            Pixel* r = s.row(y);
            if (y == top && band > 0) {
                std::fill_n(r, right, FontSheetGridColor);
                continue;
            }
            if (y == top + G::Pitch - 1) {
                std::fill_n(r, right, Black);
                for (int x = G::Pitch; x < gridRight; x += G::Pitch) r[x] = FontSheetGridColor;
            } else {
                // Each gap column, then the grid line on the column after it.
                int x = G::Pitch - 1;
                for (; x + 1 < gridRight; x += G::Pitch) {
                    r[x] = Black;
                    r[x + 1] = FontSheetGridColor;
                }
                for (; x < right; x += G::Pitch) r[x] = Black;
                if (right > charsRight) std::fill(r + charsRight, r + right, Black);
            }
        }
    }
    for (int y = backdropBottom; y < std::min(SheetGridLineHeight, s.height()); ++y) {
        Pixel* r = s.row(y);
        for (int x = G::Pitch; x < gridRight; x += G::Pitch) r[x] = FontSheetGridColor;
    }
}

void drawCharEditor(const Workspace& ws, Surface& s) {
    using G = CharEditorGeometry;
    const bool hasChar = ws.editedChar >= 0 && ws.editedChar < GlyphCount;
    const bool masked = ws.multicolour && ws.displayMode == DisplayMode::Mask;
    // An opaque character covers the whole canvas; the Mask display is laid over black.
    if (!hasChar || masked) s.fillBox(0, 0, G::Size.width, G::Size.height, Black);
    if (hasChar) {
        const DrawColors c = drawColors(ws.colors);
        const Glyph& g = ws.current().glyphs[ws.editedChar];
        if (masked) {
            drawGlyphMasked(s, g, maskUnderlay(ws, ws.editedChar), 0, 0, G::Scale, c.pairs);
        } else {
            drawGlyph(s, g, 0, 0, G::Scale, ws.multicolour, glyphPalette(c, ws.multicolour));
        }
    }
    // Dots at every pixel corner but along the top edge.
    for (int j = 1; j <= 7; ++j)
        for (int i = 0; i <= 7; ++i) s.setPixel(G::Scale * i, G::Scale * j, CharEditorDotColor);
}

void drawPickedChar(const Workspace& ws, Surface& s) {
    using G = PickedCharGeometry;
    if (ws.pickedChar < 0 || ws.pickedChar >= GlyphCount) {
        s.fillBox(0, 0, G::Size.width, G::Size.height, Black);
        return;
    }
    // The character covers the whole canvas.
    const DrawColors c = drawColors(ws.colors);
    drawGlyph(s, ws.current().glyphs[ws.pickedChar], 0, 0, G::Scale, ws.multicolour, glyphPalette(c, ws.multicolour));
}

}  // namespace pw
