#include "formats/view_file.h"

#include "formats/view_map_block.h"

namespace pw {

Outcome applyViewFile(Workspace& ws, const Bytes& bytes) {
    ByteReader in(bytes);
    if (in.readLong() != ViewFileMagic) return Outcome::wrongMagic();
    readViewMap(in, ws);
    return Outcome::done();
}

Bytes viewFileBytes(const Workspace& ws) {
    ByteWriter out;
    out.writeLong(ViewFileMagic);
    writeViewMap(out, ws);
    return out.take();
}

}  // namespace pw
