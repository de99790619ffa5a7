#include "formats/set_files.h"

#include "model/packed_font.h"

namespace pw {

void readSetCells(ByteReader& in, SetGrid& set) {
    for (auto& cell : set.cells) {
        const int value = static_cast<std::int8_t>(in.byte());
        cell = value >= 0 ? value : EmptyCell;
    }
}

void writeSetCells(ByteWriter& out, const SetGrid& set) {
    for (const std::int32_t cell : set.cells) out.byte(cell);
}

ReadResult applySetFile(Workspace& ws, const Bytes& bytes) {
    ByteReader in(bytes);
    if (in.readLong() != SetFileMagic) return ReadResult::WrongMagic;
    readSetCells(in, ws.set(ws.currentSet));
    return ReadResult::Applied;
}

ReadResult applySetsFile(Workspace& ws, const Bytes& bytes) {
    ByteReader in(bytes);
    if (in.readLong() != SetsFileMagic) return ReadResult::WrongMagic;
    for (int s = 1; s <= SetCount; ++s) readSetCells(in, ws.set(s));
    return ReadResult::Applied;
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

Bytes setBinaryBytes(Workspace& ws) {
    packFont(ws, -1);
    ByteWriter out;
    for (const std::int32_t code : ws.set(ws.currentSet).cells)
        if (code >= 0 && code < GlyphCount) out.append(ws.fontBuffer.data() + 8 * code, 8);
    return out.take();
}

}  // namespace pw
