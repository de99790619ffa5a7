/*
 * Converts sets between the workspace and the .set and .sets byte layouts, which are a four-byte
 * magic followed by one byte per cell, for the current set or for every set in turn. The apply
 * functions check the magic first and then fill cells through readSetCells, and the byte builders
 * write the magic and then the cells through writeSetCells.
 */
#include "formats/set_files.h"

#include "formats/font_file.h"

namespace pw {

void readSetCells(ByteReader& in, SetGrid& set) {
    for (auto& cell : set.cells) {
        // Read as signed, so bytes 80..FF come out negative and all of them become EmptyCell.
        const int value = in.signedByte();
        cell = value >= 0 ? value : EmptyCell;
    }
}

void writeSetCells(ByteWriter& out, const SetGrid& set) {
    for (const std::int32_t cell : set.cells) out.byte(cell);
}

Outcome applySetFile(Workspace& ws, const Bytes& bytes) {
    ByteReader in(bytes);
    if (in.readLong() != SetFileMagic) return Outcome::wrongMagic();
    readSetCells(in, ws.set(ws.currentSet));
    return Outcome::done();
}

Outcome applySetsFile(Workspace& ws, const Bytes& bytes) {
    ByteReader in(bytes);
    if (in.readLong() != SetsFileMagic) return Outcome::wrongMagic();
    // Sets are numbered from 1, so the file holds sets 1..SetCount in that order. The writer below
    // uses the same order.
    for (int s = 1; s <= SetCount; ++s) readSetCells(in, ws.set(s));
    return Outcome::done();
}

Bytes setFileBytes(const Workspace& ws) {
    ByteWriter out;
    out.writeLong(SetFileMagic);
    writeSetCells(out, ws.set(ws.currentSet));
    return out.take();
}

Bytes setsFileBytes(const Workspace& ws) {
    ByteWriter out;
    out.writeLong(SetsFileMagic);
    for (int s = 1; s <= SetCount; ++s) writeSetCells(out, ws.set(s));
    return out.take();
}

Bytes setGlyphBytes(const Workspace& ws) { return glyphBytes(ws, ws.set(ws.currentSet).cells); }

}  // namespace pw
