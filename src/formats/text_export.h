// Fonts and screens as source text: the editor's six exports (assembler .BYTE
// lines, an Action! code block, Atari BASIC DATA lines, a MadPascal array)
// and the converter's own formats for today's toolchains (ca65, C for cc65
// and the host's compiler, MADS, FastBasic). Every format is one row of a
// table; a new format is a new row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_access.h"
#include "model/workspace.h"

namespace pw {

enum class NumberForm {
    Decimal,      // 0..255
    DollarHex,    // $0..$FF, upper case, no leading zeros (the editor's exports)
    DollarHex2,   // $00..$FF
    CHex,         // 0x00..0xFF
};

enum class LineEnd { CrLf, Lf };

// The language a format is read by: which names it takes for its label or
// array, and which of them it keeps for itself.
enum class Language { None, Ca65, C, Mads, FastBasic };

struct TextFormat {
    const char* key;       // the converter's name: "asm-hex"
    const char* listItem;  // the export dialog's item text; nullptr: the converter's own
    NumberForm numbers;    // the form by default; --dec gives Decimal
    // Lines before and after the data; "{name}", "{count}" and "{segment}"
    // stand for the label, the number of bytes and the ca65 segment.
    std::span<const char* const> first;
    std::span<const char* const> last;
    // One line of bytes: prefix (firstPrefix on the first line, where it is
    // given), the bytes joined by separator, and suffix after every line but
    // the last.
    const char* prefix;
    const char* separator;
    const char* suffix;
    // Lines numbered from 10010 in steps of 10 before the prefix, as Atari
    // BASIC needs them.
    bool lineNumbers = false;
    const char* firstPrefix = nullptr;
    Language language = Language::None;
    LineEnd lineEnd = LineEnd::CrLf;
};

// What the converter's formats are told besides the bytes.
struct TextOptions {
    std::string name = "font";      // the label or array
    std::string segment = "RODATA"; // ca65's segment
    bool decimal = false;
};

// Every format: the export dialog's six first, in its order (the index is the
// dialog's format number), then the converter's own.
std::span<const TextFormat> textFormats();
std::span<const TextFormat> dialogTextFormats();
const TextFormat* findTextFormat(std::string_view key);

// The format's lines for bytes, bytesPerLine to a line (8 for a font: a
// character a line; a screen's width for its codes).
std::vector<std::string> buildText(const TextFormat& format, std::span<const std::uint8_t> bytes, int bytesPerLine,
                                   const TextOptions& options = {});

// The current slot's font in a format: its first lines, one line per
// character, its last lines.
std::vector<std::string> buildExportText(const Workspace& ws, const TextFormat& format);
// The same by the dialog's format number; an unknown number gives no lines.
std::vector<std::string> buildExportText(const Workspace& ws, int format);

// The longest label or array name: cc65 reads only the first 64 characters of
// a C name, so a longer ca65 label would not link with the C that names it.
constexpr std::size_t MaxNameLength = 64;

// Whether name is a label or array name the format's language takes: a
// valid identifier of at most MaxNameLength characters that is none of its
// own words.
bool isUsableName(const TextFormat& format, std::string_view name);
// A name the format's language takes, made from a file's stem: other
// characters become "_", a name that would begin with a digit gets "font_"
// before it (and one that C keeps for itself, "__x" or "_X", "font"), one
// of the language's own words "_data" after it, and a long one is cut to
// MaxNameLength characters.
std::string nameFromStem(const TextFormat& format, std::string_view stem);

// A text file: every line in UTF-8 followed by CR LF (as the editor writes
// them; LF on request), no byte-order mark.
Bytes textFileBytes(const std::vector<std::string>& lines, LineEnd end = LineEnd::CrLf);

}  // namespace pw
