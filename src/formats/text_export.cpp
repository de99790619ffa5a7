#include "formats/text_export.h"

#include <cstdio>

#include "model/packed_font.h"

namespace pw {

const std::array<const char*, ExportFormatCount> ExportFormatNames = {
    "Assembler: Byte in decimal", "Assembler: Byte in hexadecimal",
    "Action!: Byte in decimal",   "Action!: Byte in hexadecimal",
    "Atari Basic",                "MadPascal: Array byte in hexadecimal",
};

namespace {

enum class Numbers { Decimal, Hex };

struct Format {
    std::vector<const char*> first;
    const char* prefix;     // before the bytes; the BASIC line number comes first
    Numbers numbers;
    const char* separator;
    const char* suffix;     // after the bytes of every character but the last
    std::vector<const char*> last;
    bool lineNumbers = false;
};

const Format Formats[ExportFormatCount] = {
    {{"FONT"}, "    .BYTE ", Numbers::Decimal, ",", "", {}},
    {{"FONT"}, "    .BYTE ", Numbers::Hex, ",", "", {}},
    {{"PROC font()=["}, "", Numbers::Decimal, " ", "", {"]", "MODULE"}},
    {{"PROC font()=["}, "", Numbers::Hex, " ", "", {"]", "MODULE"}},
    {{"10000 REM .oO DATA FONT Oo."}, " DATA ", Numbers::Decimal, ",", "", {}, true},
    {{"pxw_font: array [0..1023] of byte = ("}, "\t", Numbers::Hex, ", ", ",", {");"}},
};

std::string number(unsigned value, Numbers form) {
    char text[8];
    std::snprintf(text, sizeof text, form == Numbers::Hex ? "$%X" : "%u", value);
    return text;
}

}  // namespace

std::vector<std::string> buildExportText(Workspace& ws, int format) {
    if (format < 0 || format >= ExportFormatCount) return {};
    const Format& f = Formats[format];
    packFont(ws, -1);
    std::vector<std::string> lines(f.first.begin(), f.first.end());
    for (int c = 0; c < GlyphCount; ++c) {
        // BASIC numbers its DATA lines 10010, 10020, ... 11280.
        std::string line = f.lineNumbers ? std::to_string(10010 + 10 * c) : std::string();
        line += f.prefix;
        for (int y = 0; y < 8; ++y) {
            if (y > 0) line += f.separator;
            line += number(ws.fontBuffer[8 * c + y], f.numbers);
        }
        if (c < GlyphCount - 1) line += f.suffix;
        lines.push_back(std::move(line));
    }
    lines.insert(lines.end(), f.last.begin(), f.last.end());
    return lines;
}

Bytes textFileBytes(const std::vector<std::string>& lines) {
    Bytes out;
    for (const std::string& line : lines) {
        out.insert(out.end(), line.begin(), line.end());
        out.push_back('\r');
        out.push_back('\n');
    }
    return out;
}

}  // namespace pw
