// Colour files (.col): the six colour registers, their Atari values and the
// colours the editor draws them in.
#pragma once

#include <cstddef>

#include "formats/byte_io.h"
#include "formats/file_access.h"
#include "model/colors.h"

namespace pw {

constexpr std::int32_t ColorFileMagic = magicLong("PXWC");
constexpr std::size_t ColorFileSize = 4 + 6 + 6 * 4;

// The six register values (one unsigned byte each), then the six display
// colours (a long each), registers in their order LUM..PF3. Shared with projects.
void readColorRegisters(ByteReader& in, ColorRegisters& colors);
void writeColorRegisters(ByteWriter& out, const ColorRegisters& colors);

// A file without the magic changes nothing; values past the end of a short
// file are 0 (register value 0, black).
Outcome applyColorFile(ColorRegisters& colors, const Bytes& bytes);
Bytes colorFileBytes(const ColorRegisters& colors);

}  // namespace pw
