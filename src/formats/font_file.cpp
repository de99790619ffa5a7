#include "formats/font_file.h"

#include <algorithm>

#include "model/packed_font.h"

namespace pw {

void applyFontFile(Workspace& ws, const Bytes& bytes) {
    ws.fontBuffer.fill(0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), FontFileSize), ws.fontBuffer.begin());
    unpackFont(ws, ws.currentSlot);
}

Bytes fontFileBytes(Workspace& ws) {
    packFont(ws, -1);
    return Bytes(ws.fontBuffer.begin(), ws.fontBuffer.end());
}

Bytes fontRangeBytes(Workspace& ws, int from, int to) {
    if (from < 0 || to >= GlyphCount || to < from) return {};
    packFont(ws, -1);
    return Bytes(ws.fontBuffer.begin() + 8 * from, ws.fontBuffer.begin() + 8 * (to + 1));
}

}  // namespace pw
