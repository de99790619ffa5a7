/*
 * Backs the export dialog. regionField maps a field to its member of the region, so one handler
 * serves all four entries. typedRegionValue turns an entry's text into a capped value.
 * regionGlyphBytes walks a region's clamped span and collects eight row bytes for each occupied
 * cell.
 */
#include "view_editor/view_export.h"

#include "model/glyph_bits.h"
#include "view_editor/view_map.h"

namespace pw {

int& regionField(ExportRegion& r, RegionField f) {
    switch (f) {
        case RegionField::StartX: return r.x;
        case RegionField::StartY: return r.y;
        case RegionField::Width: return r.width;
        case RegionField::Height: return r.height;
    }
    // Reached only for a value outside the four enumerators, and it keeps the function returning a
    // reference.
    return r.x;
}

TypedValue typedRegionValue(RegionField f, const std::string& text) {
    const int max = (f == RegionField::StartX || f == RegionField::Width) ? ViewWidth - 1 : ViewHeight - 1;
    // Any number of digits: the value stops growing once it is past the limit.
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        value = value * 10 + (c - '0');
        // Capping at max + 1 keeps the number small however many digits come: "0075" for start Y
        // builds 75, is held at 40, and is returned as 39 with replaced set.
        if (value > max) value = max + 1;
    }
    if (value > max) return {max, true};
    return {static_cast<int>(value), false};
}

Bytes regionGlyphBytes(const Workspace& ws, const ExportRegion& r) {
    const RegionSpan span = regionSpan(r);
    Bytes out;
    for (int y = span.top; y < span.bottom; ++y) {
        for (int x = span.left; x < span.right; ++x) {
            if (const Glyph* glyph = cellGlyph(ws, x, y)) {
                const GlyphRows rows = glyphRowBits(*glyph);
                for (int row = 0; row < 8; ++row) out.push_back(rowByte(rows, row));
            }
        }
    }
    return out;
}

Bytes regionGlyphBytes(const Workspace& ws) {
    if (!isValidRegion(ws.exportRegion)) return {};
    return regionGlyphBytes(ws, ws.exportRegion);
}

}  // namespace pw
