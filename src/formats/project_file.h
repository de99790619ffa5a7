// Project files (.proj): the whole document at once, the ten fonts, the
// hundred sets, the six colour registers and the View Editor's map, then the
// map rows' fonts when some row has one of its own (formats/view_map_block.h).
#pragma once

#include <cstddef>

#include "formats/byte_io.h"
#include "formats/file_access.h"
#include "model/workspace.h"

namespace pw {

constexpr std::int32_t ProjectFileMagic = magicLong("FPRJ");
constexpr std::size_t ProjectFileSize = 4 + SlotCount * 1024 + SetCount * SetCells + 6 + 6 * 4 +
                                        ViewWidth * ViewHeight * 4;

// Replaces fonts, sets, colours, the map and its rows' fonts; a file without
// the magic, or with rows' fonts it refuses, changes nothing. Everything past
// the end of a short file reads as 0; without the rows' fonts every row
// follows the current slot. The selection,
// the modes and the slots' file names are not in the file and stay.
Outcome applyProjectFile(Workspace& ws, const Bytes& bytes);

Bytes projectFileBytes(const Workspace& ws);

}  // namespace pw
