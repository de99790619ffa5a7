/*
 * Draws the current slot's font picture and turns it into RGB bytes: fontImage sizes a pixel
 * buffer with fontImageSize, renderFontImage draws into its surface, and surfaceToRgb copies the
 * surface row by row as three bytes per pixel. Both sizing and drawing clamp the scale index to
 * 0..3, so they agree on the picture's size.
 */
#include "formats/image_export.h"

#include <algorithm>

#include "render/glyph_draw.h"

namespace pw {

CanvasSize fontImageSize(int scaleIndex) {
    // Index 2 gives a = 3 and a 768 x 192 picture; an index of 9 is clamped to 3, so a = 4.
    const int a = std::clamp(scaleIndex, 0, ImageScaleCount - 1) + 1;
    return {256 * a, 64 * a};
}

void renderFontImage(const Workspace& ws, Surface& s, int scaleIndex) {
    const int a = std::clamp(scaleIndex, 0, ImageScaleCount - 1) + 1;
    const CanvasSize size = fontImageSize(scaleIndex);
    // The 256 cells cover the picture; only a larger surface needs the black backdrop beside it.
    s.fillBox(size.width, 0, s.width() - size.width, s.height(), rgbPixel(0, 0, 0));
    s.fillBox(0, size.height, size.width, s.height() - size.height, rgbPixel(0, 0, 0));
    const DrawColors c = drawColors(ws.colors);
    const GlyphBlitter normal(s, a, ws.multicolour, glyphPalette(c, ws.multicolour));
    // The lower half shows codes 128..255, which the Atari derives from 0..127.
    const GlyphBlitter inverse(s, a, ws.multicolour, inverseGlyphPalette(c, ws.multicolour));
    const int cell = 8 * a;
    for (int k = 0; k < GlyphCount; ++k) {
        const std::uint64_t rows = glyphRowBits(ws.current().glyphs[k]);
        // Code 37 sits at column 5, row 1, so x = 5 cells and y = 1 cell; its inverse copy is
        // drawn four cell rows lower.
        const int x = cell * (k % 32), y = cell * (k / 32);
        normal.draw(rows, x, y);
        inverse.draw(rows, x, 4 * cell + y);
    }
}

RgbImage surfaceToRgb(const Surface& s) {
    RgbImage image{s.width(), s.height(), std::vector<std::uint8_t>(static_cast<std::size_t>(s.width()) * s.height() * 3)};
    std::uint8_t* out = image.rgb.data();
    for (int y = 0; y < s.height(); ++y) {
        const Pixel* row = s.row(y);
        for (int x = 0; x < s.width(); ++x) {
            *out++ = static_cast<std::uint8_t>(pixelRed(row[x]));
            *out++ = static_cast<std::uint8_t>(pixelGreen(row[x]));
            *out++ = static_cast<std::uint8_t>(pixelBlue(row[x]));
        }
    }
    return image;
}

RgbImage fontImage(const Workspace& ws, int scaleIndex) {
    const CanvasSize size = fontImageSize(scaleIndex);
    PixelImage pixels(size.width, size.height);
    Surface s = pixels.surface();
    renderFontImage(ws, s, scaleIndex);
    return surfaceToRgb(s);
}

}  // namespace pw
