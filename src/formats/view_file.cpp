#include "formats/view_file.h"

#include "formats/view_map_block.h"

namespace pw {

Outcome applyViewFile(Workspace& ws, const Bytes& bytes) {
    ByteReader in(bytes);
    if (in.readLong() != ViewFileMagic) return Outcome::wrongMagic();
    // The rows' fonts come first: a file they refuse leaves the map as it was.
    RowFonts fonts{};
    if (Outcome read = readRowFonts(bytes.data(), bytes.size(), ViewFileSize, fonts); !read) return read;
    readViewMap(in, ws);
    applyRowFonts(ws.view, fonts);
    return Outcome::done();
}

Bytes viewFileBytes(const Workspace& ws) {
    ByteWriter out;
    out.writeLong(ViewFileMagic);
    writeViewMap(out, ws);
    writeRowFonts(out, ws.view);
    return out.take();
}

}  // namespace pw
