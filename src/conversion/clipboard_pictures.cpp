/*
 * Turns a character or the workspace's export region into clipboard pictures and texts, and a
 * clipboard picture back into a glyph. Pictures are drawn with the editor's own renderers into
 * temporary pixel buffers and converted with surfaceToRgb, while the texts are built code by code
 * with snprintf. pictureToGlyph finds the scale from the picture's size, widens four-colour
 * pictures, and passes the result to the screen picture import as a one-cell screen.
 */
#include "conversion/clipboard_pictures.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "formats/image_export.h"
#include "imports/screen_import.h"
#include "model/canvas_geometry.h"
#include "model/glyph_bits.h"
#include "render/glyph_draw.h"
#include "view_editor/view_map.h"
#include "view_editor/view_render.h"

namespace pw {

RgbImage characterPicture(const Workspace& ws, const Glyph& glyph) {
    // At ClipboardCharScale 4 the side is 32 screen pixels.
    constexpr int Side = 8 * ClipboardCharScale;
    std::vector<Pixel> pixels(Side * Side);
    Surface s(pixels.data(), Side, Side, Side);
    const DrawColors c = drawColors(ws.colors);
    drawGlyph(s, glyph, 0, 0, ClipboardCharScale, ws.multicolour, glyphPalette(c, ws.multicolour));
    return surfaceToRgb(s);
}

std::string characterBytesText(const Glyph& glyph) {
    std::string text;
    for (int y = 0; y < 8; ++y) {
        char hex[8];
        // A comma before every row but the first, giving eight "$hh" values.
        std::snprintf(hex, sizeof hex, "%s$%02X", y ? "," : "", glyphRowByte(glyph, y));
        text += hex;
    }
    return text;
}

RgbImage regionPicture(const Workspace& ws) {
    using G = ViewMapGeometry;
    const RegionSpan span = regionSpan(ws.exportRegion);
    // An empty or inverted span gives an empty image rather than a zero-sized surface.
    if (span.right <= span.left || span.bottom <= span.top) return {};
    // The whole map as the View Editor draws it, without its grid and outline.
    auto shown = std::make_unique<Workspace>(ws);
    shown->viewGrid = false;
    shown->exportRegion = {0, 0, 0, 0};
    std::vector<Pixel> map(static_cast<std::size_t>(G::Size.width) * G::Size.height);
    Surface whole(map.data(), G::Size.width, G::Size.height, G::Size.width);
    drawViewMap(*shown, whole);
    const int width = G::Cell * (span.right - span.left), height = G::Cell * (span.bottom - span.top);
    // A window into the same buffer, kept at the whole map's row stride, starting span.top cells
    // down and span.left cells across.
    Surface part(map.data() + G::Cell * span.top * G::Size.width + G::Cell * span.left, width, height, G::Size.width);
    return surfaceToRgb(part);
}

std::string regionCodesText(const Workspace& ws) {
    const RegionSpan span = regionSpan(ws.exportRegion);
    std::string text;
    for (int y = span.top; y < span.bottom; ++y) {
        for (int x = span.left; x < span.right; ++x) {
            const int cell = ws.view[x][y];
            char hex[4];
            // EmptyCell is written as 00, the same as code 0.
            std::snprintf(hex, sizeof hex, "%02X", cell == EmptyCell ? 0 : cell);
            // A space between codes, none before the first code of a row.
            text += x > span.left ? " " : "";
            text += hex;
        }
        text += '\n';
    }
    return text;
}

bool pictureToGlyph(const RgbImage& picture, const ColorRegisters& colors, bool multicolour, Glyph& glyph,
                    std::string& reason) {
    const int across = multicolour ? 4 : 8;
    int scale = 0;
    // Tries scales 1 to 4: a 16 x 32 four-colour picture matches a = 4, and a 16 x 16 one-colour
    // picture matches a = 2.
    for (int a = 1; a <= 4 && !scale; ++a)
        if (picture.width == across * a && picture.height == 8 * a) scale = a;
    if (!scale) {
        reason = "a picture of " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                 " pixels; a character is " +
                 (multicolour ? std::string("4 x 8 pixels in four-colour mode") : std::string("8 x 8 pixels")) +
                 ", or that at 2, 3 or 4 times the size";
        return false;
    }
    // A pair is two picture pixels across to the screen import: each pixel of a
    // four-colour picture is doubled.
    RgbImage cell = picture;
    if (multicolour) {
        cell.width = 2 * picture.width;
        // A zero-filled RGB buffer at twice the width.
        cell.rgb.assign(static_cast<std::size_t>(3 * cell.width * cell.height), 0);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                // Each picture pixel is written to two neighbours, so the import sees 8 x scale
                // pixels across in both modes.
                cell.setPixel(2 * x, y, picture.pixel(x, y));
                cell.setPixel(2 * x + 1, y, picture.pixel(x, y));
            }
    }
    ScreenImportOptions options;
    options.scale = scale;
    options.multicolour = multicolour;
    options.nearestColour = true;
    ScreenImport imported;
    if (const Outcome read = importScreenPicture(cell, colors, options, imported); !read) {
        reason = read.reason();
        return false;
    }
    // The picture is read as a one-cell screen, so map cell (0, 0) names the imported character
    // whose rows become the glyph.
    glyph = glyphFromRows(glyphRowBits(imported.font, imported.map[0][0]));
    return true;
}

}  // namespace pw
