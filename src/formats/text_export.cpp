#include "formats/text_export.h"

#include <cstdio>

#include "model/packed_font.h"

namespace pw {

namespace {

constexpr const char* AsmFirst[] = {"FONT"};
constexpr const char* ActionFirst[] = {"PROC font()=["};
constexpr const char* ActionLast[] = {"]", "MODULE"};
constexpr const char* BasicFirst[] = {"10000 REM .oO DATA FONT Oo."};
constexpr const char* PascalFirst[] = {"pxw_font: array [0..1023] of byte = ("};
constexpr const char* PascalLast[] = {");"};

const TextFormat Formats[] = {
    {"asm-dec", "Assembler: Byte in decimal", NumberForm::Decimal, AsmFirst, {}, "    .BYTE ", ",", ""},
    {"asm-hex", "Assembler: Byte in hexadecimal", NumberForm::DollarHex, AsmFirst, {}, "    .BYTE ", ",", ""},
    {"action-dec", "Action!: Byte in decimal", NumberForm::Decimal, ActionFirst, ActionLast, "", " ", ""},
    {"action-hex", "Action!: Byte in hexadecimal", NumberForm::DollarHex, ActionFirst, ActionLast, "", " ", ""},
    {"basic", "Atari Basic", NumberForm::Decimal, BasicFirst, {}, " DATA ", ",", "", true},
    {"madpascal", "MadPascal: Array byte in hexadecimal", NumberForm::DollarHex, PascalFirst, PascalLast, "\t", ", ",
     ","},
};

std::string number(unsigned value, NumberForm form) {
    char text[8];
    std::snprintf(text, sizeof text, form == NumberForm::DollarHex ? "$%X" : "%u", value);
    return text;
}

}  // namespace

std::span<const TextFormat> textFormats() { return Formats; }

const TextFormat* findTextFormat(std::string_view key) {
    for (const TextFormat& f : Formats)
        if (key == f.key) return &f;
    return nullptr;
}

std::vector<std::string> buildExportText(const Workspace& ws, const TextFormat& f) {
    const PackedFont font = packedFont(ws, -1);
    std::vector<std::string> lines(f.first.begin(), f.first.end());
    for (int c = 0; c < GlyphCount; ++c) {
        // BASIC numbers its DATA lines 10010, 10020, ... 11280.
        std::string line = f.lineNumbers ? std::to_string(10010 + 10 * c) : std::string();
        line += f.prefix;
        for (int y = 0; y < 8; ++y) {
            if (y > 0) line += f.separator;
            line += number(font[8 * c + y], f.numbers);
        }
        if (c < GlyphCount - 1) line += f.suffix;
        lines.push_back(std::move(line));
    }
    lines.insert(lines.end(), f.last.begin(), f.last.end());
    return lines;
}

std::vector<std::string> buildExportText(const Workspace& ws, int format) {
    if (format < 0 || format >= static_cast<int>(std::size(Formats))) return {};
    return buildExportText(ws, Formats[format]);
}

Bytes textFileBytes(const std::vector<std::string>& lines, LineEnd end) {
    Bytes out;
    for (const std::string& line : lines) {
        out.insert(out.end(), line.begin(), line.end());
        if (end == LineEnd::CrLf) out.push_back('\r');
        out.push_back('\n');
    }
    return out;
}

}  // namespace pw
