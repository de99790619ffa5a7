// View Editor files (.ved): the magic "VEDT" and the map's 2400 cells.
#pragma once

#include <cstddef>

#include "formats/byte_io.h"
#include "formats/file_access.h"
#include "model/workspace.h"

namespace pw {

constexpr std::int32_t ViewFileMagic = magicLong("VEDT");
constexpr std::size_t ViewFileSize = 4 + ViewWidth * ViewHeight * 4;

// Replaces the whole map; a file without the magic changes nothing. Cells
// past the end of a short file are character code 0; a value that is no
// character code is an empty cell.
Outcome applyViewFile(Workspace& ws, const Bytes& bytes);
Bytes viewFileBytes(const Workspace& ws);

}  // namespace pw
