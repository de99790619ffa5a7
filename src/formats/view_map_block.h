// The view map as View Editor files and projects store it: 2400 longs, row by
// row from the top, each a character code 0..127 or -1 for an empty cell.
// When some row is drawn with a font of its own, the file goes on after its
// known length with the rows' fonts: the four bytes "ROWF", then one byte per
// row from the top, its slot 1..10 or 0 for a row that follows the current
// slot. A file whose rows all follow ends where it always did.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "assets/outcome.h"
#include "formats/byte_io.h"
#include "model/workspace.h"

namespace pw {

constexpr std::uint8_t RowFontsMagic[4] = {'R', 'O', 'W', 'F'};
constexpr std::size_t RowFontsTrailerSize = 4 + ViewHeight;

// A cell read from a file: anything that is no character code becomes the
// empty cell, so the map never names a character outside the font.
int viewCellFromLong(std::int32_t value);

void readViewMap(ByteReader& in, Workspace& ws);
void writeViewMap(ByteWriter& out, const Workspace& ws);

// Each row's font as a file holds it, row 0 first.
using RowFonts = std::array<std::uint8_t, ViewHeight>;

// The rows' fonts of a file whose known part ends at `end`: all 0 (every row
// follows) when nothing after `end` begins with "ROWF", which leaves whatever
// else lies there unread as before. A "ROWF" trailer cut short, or naming a
// slot above 10, is refused with the reason.
Outcome readRowFonts(const std::uint8_t* data, std::size_t size, std::size_t end, RowFonts& fonts);
// Gives the screen the rows' fonts read by readRowFonts.
void applyRowFonts(Screen& screen, const RowFonts& fonts);
// Appends the trailer when some row has a font of its own; nothing otherwise.
void writeRowFonts(ByteWriter& out, const Screen& screen);

}  // namespace pw
