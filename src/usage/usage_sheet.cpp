/*
 * Draws the statistics sheet onto a surface and maps sheet points back to codes. drawUsageSheet
 * walks the codes in order and places each cell with usageCellX and usageCellY. It draws the glyph
 * at double size and the two counts with drawNumber, then dims unused cells and frames grouped
 * ones with usageGroupColor. usageSheetCode inverts the same cell placement, so the two must keep
 * one geometry.
 */
#include "usage/usage_sheet.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "assets/default_atari_font.h"
#include "render/glyph_draw.h"

namespace pw {

namespace {

using G = UsageSheetGeometry;

// Frame colours, one for each group in code order, round again after the last.
constexpr Pixel GroupColors[] = {
    rgbPixel(255, 64, 64),  rgbPixel(64, 224, 64),  rgbPixel(255, 200, 0),   rgbPixel(200, 96, 255),
    rgbPixel(0, 208, 208),  rgbPixel(255, 128, 192), rgbPixel(255, 144, 32), rgbPixel(160, 160, 255),
};

// The Atari's own digits, from the built-in font: internal codes 16..25.
constexpr int DigitZero = 16;

// value right-aligned, its last digit ending just before x = right.
void drawNumber(Surface& s, int value, int right, int y, Pixel color) {
    const Pixel colors[2] = {UsageSheetBackground, color};
    const GlyphBlitter text(s, 1, false, colors);
    const std::string digits = std::to_string(value);
    // Eight pixels a digit: for 123 with right = 34 the digits start at x = 10.
    int x = right - 8 * static_cast<int>(digits.size());
    for (char d : digits) {
        text.draw(glyphRowBits(DefaultAtariFont, DigitZero + (d - '0')), x, y);
        x += 8;
    }
}

}  // namespace

int usageSheetCode(int x, int y) {
    if (x < 0 || y < 0 || x >= G::Width || y >= G::Height) return NoChar;
    // Row, then column: (100, 50) lies in row 50 / 44 = 1 and column 100 / 36 = 2, so the code is
    // 1 * 32 + 2 = 34.
    return (y / G::CellHeight) * G::Columns + x / G::CellWidth;
}

Pixel usageGroupColor(const FontUsage& usage, int code) {
    const int first = usage.duplicate(code) ? usage.sameAs[code] : code;
    // Marks each code that some entry of sameAs names, that is each first copy that has at least
    // one duplicate.
    std::array<bool, GlyphCount> firstCopy{};
    for (int d : usage.sameAs)
        if (d != NoChar) firstCopy[d] = true;
    // A first copy that no entry names gets no frame; drawUsageSheet tests the returned 0 as
    // false.
    if (!firstCopy[first]) return 0;
    // Groups are numbered by their first copies, in code order.
    const auto group = std::count(firstCopy.begin(), firstCopy.begin() + first, true);
    return GroupColors[static_cast<std::size_t>(group) % std::size(GroupColors)];
}

void drawUsageSheet(const Workspace& ws, const FontUsage& usage, Surface& s) {
    // The whole surface is cleared first, so nothing of an earlier sheet remains around or under
    // the cells.
    s.fillBox(0, 0, s.width(), s.height(), UsageSheetBackground);
    const DrawColors colors = drawColors(ws.colors);
    const GlyphBlitter glyphs(s, G::GlyphScale, ws.multicolour, glyphPalette(colors, ws.multicolour));
    const auto& font = ws.slot(usage.slot).glyphs;
    for (int c = 0; c < GlyphCount; ++c) {
        const int x = usageCellX(c), y = usageCellY(c);
        glyphs.draw(font[c], x + G::GlyphX, y + G::GlyphY);
        // Both counts end two pixels inside the cell's right edge.
        drawNumber(s, usage.mapUses[c], x + G::CellWidth - 2, y + G::MapLineY, UsageMapTextColor);
        drawNumber(s, usage.setUses[c], x + G::CellWidth - 2, y + G::SetLineY, UsageSetTextColor);
        // Dimming comes after the glyph and counts so it covers them too, and before the frame so
        // the frame stays at full colour.
        if (!usage.used(c)) s.blendBox(x, y, G::CellWidth, G::CellHeight, UsageSheetBackground, UsageDimOpacity);
        if (const Pixel frame = usageGroupColor(usage, c)) {
            // Each pass draws a one-pixel ring inset by k, so UsageFrameWidth rings nest into a
            // frame that thick inside the cell.
            for (int k = 0; k < UsageFrameWidth; ++k) {
                const int w = G::CellWidth - 2 * k, h = G::CellHeight - 2 * k;
                s.fillBox(x + k, y + k, w, 1, frame);
                s.fillBox(x + k, y + k + h - 1, w, 1, frame);
                s.fillBox(x + k, y + k, 1, h, frame);
                s.fillBox(x + k + w - 1, y + k, 1, h, frame);
            }
        }
    }
}

std::string usageSheetTotals(const FontUsage& usage) {
    return "Font " + std::to_string(usage.slot) + ": " + usageTotals(usage);
}

}  // namespace pw
