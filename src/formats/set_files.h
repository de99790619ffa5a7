// Set files: one set (.set), all one hundred (.sets), and the raw glyph bytes
// of the current set's characters (.bin). A cell is one byte: codes 0..127 as
// themselves, an empty cell as FF.
#pragma once

#include <cstddef>

#include "formats/byte_io.h"
#include "formats/file_access.h"
#include "model/workspace.h"

namespace pw {

constexpr std::int32_t SetFileMagic = magicLong("PXWS");
constexpr std::int32_t SetsFileMagic = magicLong("LXWS");
constexpr std::size_t SetFileSize = 4 + SetCells;
constexpr std::size_t SetsFileSize = 4 + SetCount * SetCells;

// The 25 cells of a set as the files store them, a byte each, shared with
// projects: FF is the empty cell, and so is every byte that is no character
// code (80..FE), so that no file brings anything else into a set.
void readSetCells(ByteReader& in, SetGrid& set);
void writeSetCells(ByteWriter& out, const SetGrid& set);

// Replace the current set, or all sets, with the file's cells; a file without
// the format's magic changes nothing. Cells past the end of a short file are
// character code 0.
Outcome applySetFile(Workspace& ws, const Bytes& bytes);
Outcome applySetsFile(Workspace& ws, const Bytes& bytes);

Bytes setFileBytes(const Workspace& ws);
Bytes setsFileBytes(const Workspace& ws);

// The glyph bytes of the current set's characters, in cell order, from the
// current slot; empty cells give nothing.
Bytes setGlyphBytes(const Workspace& ws);

}  // namespace pw
