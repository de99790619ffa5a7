// Project files (.proj): the whole document at once, the ten fonts, the
// hundred sets, the six colour registers and the View Editor's map.
#pragma once

#include <cstddef>

#include "formats/byte_io.h"
#include "formats/file_access.h"
#include "model/workspace.h"

namespace pw {

constexpr std::int32_t ProjectFileMagic = magicLong("FPRJ");
constexpr std::size_t ProjectFileSize = 4 + SlotCount * 1024 + SetCount * SetCells + 6 + 6 * 4 +
                                        ViewWidth * ViewHeight * 4;

// Replaces fonts, sets, colours and the map; a file without the magic changes
// nothing. Everything past the end of a short file reads as 0. The selection,
// the modes and the slots' file names are not in the file and stay.
Outcome applyProjectFile(Workspace& ws, const Bytes& bytes);

Bytes projectFileBytes(const Workspace& ws);

}  // namespace pw
