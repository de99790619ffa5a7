/*
 * Reads and writes the View Editor's map file, a magic long followed by the map block, and builds
 * the raw binary export of the export region.
 */
#include "view_editor/view_file.h"

#include "formats/view_map_block.h"
#include "model/packed_font.h"
#include "view_editor/view_map.h"

namespace pw {

ReadResult applyViewFile(Workspace& ws, const Bytes& bytes) {
    ByteReader in(bytes);
    if (in.readLong() != ViewFileMagic) return ReadResult::WrongMagic;
    readViewMap(in, ws);
    return ReadResult::Applied;
}

Bytes viewFileBytes(const Workspace& ws) {
    ByteWriter out;
    out.writeLong(ViewFileMagic);
    writeViewMap(out, ws);
    return out.take();
}

Bytes viewBinaryBytes(Workspace& ws) {
    const ExportRegion& r = ws.exportRegion;
    if (!isValidRegion(r)) return {};
    // packFont fills ws.fontBuffer before the loop copies eight bytes at 8 * code for each cell;
    // codes outside 0..GlyphCount-1, such as -1 for an empty cell, add nothing.
    packFont(ws, ws.currentSlot);
    ByteWriter out;
    for (int i = 0; i < r.height; ++i) {
        for (int j = 0; j < r.width; ++j) {
            const int code = ws.view[r.x + j][r.y + i];
            if (code >= 0 && code < GlyphCount) out.append(ws.fontBuffer.data() + 8 * code, 8);
        }
    }
    return out.take();
}

}  // namespace pw
