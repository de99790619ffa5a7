/*
 * Moves font bytes between files and the workspace: reading goes through fontBuffer into the
 * current slot, and every writer packs the current slot with packedFont(ws, -1), then copies
 * either all of it or the 8 bytes of each character asked for.
 */
#include "formats/font_file.h"

#include <algorithm>

#include "model/packed_font.h"

namespace pw {

Outcome applyFontFile(Workspace& ws, const Bytes& bytes) {
    ws.fontBuffer.fill(0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), FontFileSize), ws.fontBuffer.begin());
    unpackFont(ws, ws.currentSlot);
    return Outcome::done();
}

Bytes fontFileBytes(const Workspace& ws) {
    const PackedFont font = packedFont(ws, -1);
    return Bytes(font.begin(), font.end());
}

Bytes fontRangeBytes(const Workspace& ws, int from, int to) {
    if (from < 0 || to >= GlyphCount || to < from) return {};
    const PackedFont font = packedFont(ws, -1);
    // The range 2..3 takes bytes 16 up to 32, so the to character is included.
    return Bytes(font.begin() + 8 * from, font.begin() + 8 * (to + 1));
}

Bytes glyphBytes(const Workspace& ws, std::span<const std::int32_t> codes) {
    const PackedFont font = packedFont(ws, -1);
    Bytes out;
    for (const std::int32_t code : codes)
        if (code >= 0 && code < GlyphCount) out.insert(out.end(), font.begin() + 8 * code, font.begin() + 8 * code + 8);
    return out;
}

}  // namespace pw
