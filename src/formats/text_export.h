// The current font as source text for an Atari program: assembler .BYTE
// lines, an Action! code block, Atari BASIC DATA lines or a MadPascal array.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "formats/file_access.h"
#include "model/workspace.h"

namespace pw {

constexpr int ExportFormatCount = 6;
// The formats as the export dialog lists them; the index is the format number.
extern const std::array<const char*, ExportFormatCount> ExportFormatNames;

// The lines of format 0..5 for the current slot (packed into fontBuffer on
// the way): one line per character, between the format's first and last
// lines. An unknown format gives no lines.
std::vector<std::string> buildExportText(Workspace& ws, int format);

// A text file: every line in UTF-8 followed by CR LF, no byte-order mark.
Bytes textFileBytes(const std::vector<std::string>& lines);

}  // namespace pw
