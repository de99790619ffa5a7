// View Editor files (.ved): the magic "VEDT" and the map's 2400 cells, then
// the rows' fonts when some row has one of its own (formats/view_map_block.h).
#pragma once

#include <cstddef>

#include "formats/byte_io.h"
#include "formats/file_access.h"
#include "model/workspace.h"

namespace pw {

constexpr std::int32_t ViewFileMagic = magicLong("VEDT");
constexpr std::size_t ViewFileSize = 4 + ViewWidth * ViewHeight * 4;

// Replaces the whole map and its rows' fonts; a file without the magic, or
// with rows' fonts it refuses, changes nothing. Cells past the end of a short
// file are character code 0; a value that is no character code is an empty
// cell; a file without the rows' fonts has every row follow the current slot.
Outcome applyViewFile(Workspace& ws, const Bytes& bytes);
Bytes viewFileBytes(const Workspace& ws);

}  // namespace pw
