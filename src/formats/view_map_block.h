// The view map as View Editor files and projects store it: 2400 longs, row by
// row from the top, each a character code 0..127 or -1 for an empty cell.
#pragma once

#include "formats/byte_io.h"
#include "model/workspace.h"

namespace pw {

// A cell read from a file: anything that is no character code becomes the
// empty cell, so the map never names a character outside the font.
int viewCellFromLong(std::int32_t value);

void readViewMap(ByteReader& in, Workspace& ws);
void writeViewMap(ByteWriter& out, const Workspace& ws);

}  // namespace pw
