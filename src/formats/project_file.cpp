/*
 * Reads and writes the whole document in one fixed order: the magic, the slots' packed fonts, the
 * sets' cells, the colour registers, the View Editor's map, then the rows' fonts. The reader
 * consumes the sections in the order the writer produces them, so a new section has to go into
 * both at the same place.
 */
#include "formats/project_file.h"

#include "formats/color_file.h"
#include "formats/set_files.h"
#include "formats/view_map_block.h"
#include "model/packed_font.h"

namespace pw {

Outcome applyProjectFile(Workspace& ws, const Bytes& bytes) {
    ByteReader in(bytes);
    if (in.readLong() != ProjectFileMagic) return Outcome::wrongMagic();
    // The rows' fonts come first: a file they refuse leaves the document as it was.
    RowFonts fonts{};
    if (Outcome read = readRowFonts(bytes.data(), bytes.size(), ProjectFileSize, fonts); !read) return read;
    for (int n = 1; n <= SlotCount; ++n) {
        // Each slot's bytes go through fontBuffer, the buffer unpackFont reads for slot n.
        for (auto& b : ws.fontBuffer) b = in.byte();
        unpackFont(ws, n);
    }
    for (int s = 1; s <= SetCount; ++s)
        readSetCells(in, ws.set(s));
    readColorRegisters(in, ws.colors);
    readViewMap(in, ws);
    applyRowFonts(ws.view, fonts);
    return Outcome::done();
}

Bytes projectFileBytes(const Workspace& ws) {
    ByteWriter out;
    out.writeLong(ProjectFileMagic);
    for (int n = 1; n <= SlotCount; ++n) {
        const PackedFont font = packedFont(ws, n);
        out.append(font.data(), font.size());
    }
    for (int s = 1; s <= SetCount; ++s)
        writeSetCells(out, ws.set(s));
    writeColorRegisters(out, ws.colors);
    writeViewMap(out, ws);
    writeRowFonts(out, ws.view);
    return out.take();
}

}  // namespace pw
