#include "formats/view_map_block.h"

namespace pw {

int viewCellFromLong(std::int32_t value) { return value >= 0 && value < GlyphCount ? value : EmptyCell; }

void readViewMap(ByteReader& in, Workspace& ws) {
    for (int y = 0; y < ViewHeight; ++y)
        for (int x = 0; x < ViewWidth; ++x) ws.view[x][y] = viewCellFromLong(in.readLong());
}

void writeViewMap(ByteWriter& out, const Workspace& ws) {
    for (int y = 0; y < ViewHeight; ++y)
        for (int x = 0; x < ViewWidth; ++x) out.writeLong(ws.view[x][y]);
}

}  // namespace pw
