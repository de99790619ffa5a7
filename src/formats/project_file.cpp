#include "formats/project_file.h"

#include "formats/color_file.h"
#include "formats/set_files.h"
#include "formats/view_map_block.h"
#include "model/packed_font.h"

namespace pw {

ReadResult applyProjectFile(Workspace& ws, const Bytes& bytes) {
    ByteReader in(bytes);
    if (in.readLong() != ProjectFileMagic) return ReadResult::WrongMagic;
    for (int n = 1; n <= SlotCount; ++n) {
        for (auto& b : ws.fontBuffer) b = in.byte();
        unpackFont(ws, n);
    }
    for (int s = 1; s <= SetCount; ++s)
        readSetCells(in, ws.set(s));
    readColorRegisters(in, ws.colors);
    readViewMap(in, ws);
    return ReadResult::Applied;
}

Bytes projectFileBytes(Workspace& ws) {
    ByteWriter out;
    out.writeLong(ProjectFileMagic);
    for (int n = 1; n <= SlotCount; ++n) {
        packFont(ws, n);
        out.append(ws.fontBuffer.data(), ws.fontBuffer.size());
    }
    for (int s = 1; s <= SetCount; ++s)
        writeSetCells(out, ws.set(s));
    writeColorRegisters(out, ws.colors);
    writeViewMap(out, ws);
    return out.take();
}

}  // namespace pw
