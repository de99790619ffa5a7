// The current font as source text for an Atari program: assembler .BYTE
// lines, an Action! code block, Atari BASIC DATA lines or a MadPascal array.
// Every format is one row of a table; a new format is a new row.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_access.h"
#include "model/workspace.h"

namespace pw {

enum class NumberForm {
    Decimal,     // 0..255
    DollarHex,   // $0..$FF, upper case, no leading zeros
};

struct TextFormat {
    const char* key;        // the converter's name: "asm-hex"
    const char* listItem;   // the export dialog's item text
    NumberForm numbers;
    std::span<const char* const> first;  // lines before the characters'
    std::span<const char* const> last;   // lines after them
    // One line a character: prefix, its eight bytes joined by separator, and
    // suffix after every line but the last.
    const char* prefix;
    const char* separator;
    const char* suffix;
    // Lines numbered from 10010 in steps of 10 before the prefix, as Atari
    // BASIC needs them.
    bool lineNumbers = false;
};

// The formats in the export dialog's order; the index is the dialog's format number.
std::span<const TextFormat> textFormats();
const TextFormat* findTextFormat(std::string_view key);

// The format's lines for the current slot: its first lines, one line per
// character, its last lines.
std::vector<std::string> buildExportText(const Workspace& ws, const TextFormat& format);
// The same by the dialog's format number; an unknown number gives no lines.
std::vector<std::string> buildExportText(const Workspace& ws, int format);

enum class LineEnd { CrLf, Lf };

// A text file: every line in UTF-8 followed by CR LF (as the editor writes
// them; LF on request), no byte-order mark.
Bytes textFileBytes(const std::vector<std::string>& lines, LineEnd end = LineEnd::CrLf);

}  // namespace pw
