/*
 * Turns font bytes into lines of source text for assemblers, BASICs, Pascal and C, driven by the
 * Formats table. buildText emits a format's first lines, then the bytes in rows of numbers with
 * prefix, separator and suffix, then its last lines, filling {name}, {segment} and {count} in
 * each. textFileBytes joins those lines with the format's line end. The name helpers test or
 * derive a label that is a valid identifier and no word of the target language.
 */
#include "formats/text_export.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "model/packed_font.h"

namespace pw {

namespace {

// Header and trailer lines per format. Placeholders in braces are filled by substituted.
constexpr const char* AsmFirst[] = {"FONT"};
constexpr const char* ActionFirst[] = {"PROC font()=["};
constexpr const char* ActionLast[] = {"]", "MODULE"};
constexpr const char* BasicFirst[] = {"10000 REM .oO DATA FONT Oo."};
constexpr const char* PascalFirst[] = {"pxw_font: array [0..1023] of byte = ("};
constexpr const char* PascalLast[] = {");"};

// ca65: the label and its C name (cc65 puts "_" before the names of C), so
// that `extern const unsigned char font[];` in a C program links with it.
constexpr const char* Ca65First[] = {".export {name}, _{name}", ".segment \"{segment}\"", "{name}:", "_{name}:"};
constexpr const char* CFirst[] = {"const unsigned char {name}[{count}] = {"};
constexpr const char* CLast[] = {"};"};
constexpr const char* MadsFirst[] = {"{name}"};

// Entry fields in order are key, description, number form, first lines, last lines, row prefix,
// separator between bytes, suffix after each row but the last, BASIC line numbers, first-row
// prefix, language and line end. The order of the first six entries is the index
// buildExportText(int) takes.
const TextFormat Formats[] = {
    {"asm-dec", "Assembler: Byte in decimal", NumberForm::Decimal, AsmFirst, {}, "    .BYTE ", ",", ""},
    {"asm-hex", "Assembler: Byte in hexadecimal", NumberForm::DollarHex, AsmFirst, {}, "    .BYTE ", ",", ""},
    {"action-dec", "Action!: Byte in decimal", NumberForm::Decimal, ActionFirst, ActionLast, "", " ", ""},
    {"action-hex", "Action!: Byte in hexadecimal", NumberForm::DollarHex, ActionFirst, ActionLast, "", " ", ""},
    {"basic", "Atari Basic", NumberForm::Decimal, BasicFirst, {}, " DATA ", ",", "", true},
    {"madpascal", "MadPascal: Array byte in hexadecimal", NumberForm::DollarHex, PascalFirst, PascalLast, "\t", ", ",
     ","},
    {"ca65", nullptr, NumberForm::DollarHex2, Ca65First, {}, "    .byte ", ",", "", false, nullptr, Language::Ca65,
     LineEnd::Lf},
    {"c", nullptr, NumberForm::CHex, CFirst, CLast, "    ", ", ", ",", false, nullptr, Language::C, LineEnd::Lf},
    {"mads", nullptr, NumberForm::DollarHex2, MadsFirst, {}, "    dta ", ",", "", false, nullptr, Language::Mads,
     LineEnd::Lf},
    // A DATA statement that ends with a comma goes on in the next one, which
    // names no array.
    {"fastbasic", nullptr, NumberForm::DollarHex2, {}, {}, "DATA BYTE = ", ",", ",", false, "DATA {name}() BYTE = ",
     Language::FastBasic, LineEnd::Lf},
};

// Only the first six entries are offered by index. The later ones are reached through
// findTextFormat or textFormats.
constexpr std::size_t DialogFormatCount = 6;

// The patterns are indexed by NumberForm's value, so they must follow its order. For example, 10
// gives "10", "$A", "$0A" and "0x0A". A byte needs at most four characters, so eight is enough.
std::string number(unsigned value, NumberForm form) {
    static const char* const patterns[] = {"%u", "$%X", "$%02X", "0x%02X"};
    char text[8];
    std::snprintf(text, sizeof text, patterns[static_cast<int>(form)], value);
    return text;
}

// Replaces every occurrence of each placeholder, one field after another. With name "font" and
// count 1024, CFirst becomes "const unsigned char font[1024] = {".
std::string substituted(std::string line, const TextOptions& options, std::size_t count) {
    const std::pair<const char*, std::string> fields[] = {
        {"{name}", options.name}, {"{segment}", options.segment}, {"{count}", std::to_string(count)}};
    for (const auto& [field, value] : fields)
        for (std::size_t at; (at = line.find(field)) != std::string::npos;) line.replace(at, std::strlen(field), value);
    return line;
}

// The cast to unsigned char keeps tolower defined for bytes above 7F.
std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The 6502's mnemonics, which ca65 and MADS read before any label.
constexpr const char* Mnemonics[] = {
    "adc", "and", "asl", "bcc", "bcs", "beq", "bit", "bmi", "bne", "bpl", "brk", "bvc", "bvs", "clc",
    "cld", "cli", "clv", "cmp", "cpx", "cpy", "dec", "dex", "dey", "eor", "inc", "inx", "iny", "jmp",
    "jsr", "lda", "ldx", "ldy", "lsr", "nop", "ora", "pha", "php", "pla", "plp", "rol", "ror", "rti",
    "rts", "sbc", "sec", "sed", "sei", "sta", "stx", "sty", "tax", "tay", "tsx", "txa", "txs", "tya",
    // the registers, which an operand could not tell from a label
    "a", "x", "y", "s",
};
// MADS's own directives and pseudo-instructions besides the mnemonics.
constexpr const char* MadsWords[] = {
    "dta", "org", "ins", "icl", "run", "ini", "end", "opt", "equ", "ert", "smb", "blk", "lmb", "nmb", "rmb",
    "sin", "cos", "rnd", "ift", "els", "eif", "eli", "req", "rne", "rpl", "rmi", "rcc", "rcs", "rvc", "rvs",
    "seq", "sne", "spl", "smi", "scc", "scs", "svc", "svs", "jeq", "jne", "jpl", "jmi", "jcc", "jcs", "jvc",
    "jvs", "add", "sub", "adb", "sbb", "adw", "sbw", "phr", "plr", "inw", "inl", "ind", "dew", "del", "ded",
    "mva", "mvx", "mvy", "mwa", "mwx", "mwy", "cpb", "cpw", "cpl", "cpd", "scc", "use", "set", "xor",
};
// Checked case-sensitively, since C tells "int" from "Int".
constexpr const char* CWords[] = {
    "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum", "extern",
    "float", "for", "goto", "if", "inline", "int", "long", "register", "restrict", "return", "short", "signed",
    "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned", "void", "volatile", "while",
    "_Bool", "_Complex", "_Imaginary", "asm", "fastcall", "cdecl", "far", "near", "main",
};

// C keeps the names that begin with two underscores or with one and a capital
// for itself; cc65's own keywords are of them (__fastcall__, __AX__, ...).
bool isReservedCName(std::string_view name) {
    // "__x" and "_Foo" are reserved. "_foo" and "_" are not.
    return name.size() >= 2 && name[0] == '_' && (name[1] == '_' || std::isupper(static_cast<unsigned char>(name[1])));
}
// FastBasic's statements, functions and operators: names it reads as its own.
constexpr const char* FastBasicWords[] = {
    "abs", "adr", "and", "asc", "atn", "bget", "bput", "chr", "close", "cls", "color", "cos", "data", "deg",
    "dec", "dim", "do", "dpeek", "dpoke", "drawto", "else", "elif", "end", "endif", "endproc", "err", "exec",
    "exit", "exor", "exp", "exp10", "fcolor", "fillto", "for", "fre", "get", "graphics", "if", "inc", "input",
    "int", "key", "len", "log", "log10", "loop", "mod", "move", "mset", "next", "not", "open", "or", "paddle",
    "pause", "peek", "plot", "poke", "position", "print", "proc", "ptrig", "put", "rad", "rand", "repeat",
    "return", "rnd", "setcolor", "sgn", "sin", "sound", "sqr", "step", "stick", "str", "strig", "then", "time",
    "to", "until", "usr", "val", "wend", "while", "xio", "byte", "word",
};

// Assembler and FastBasic words match ignoring case, so "LDA" clashes in ca65. C words must match
// exactly. Language::None accepts every name.
bool isOwnWord(Language language, std::string_view name) {
    const std::string lower = lowerCase(name);
    auto in = [&](std::span<const char* const> words, bool ignoreCase) {
        return std::any_of(words.begin(), words.end(),
                           [&](const char* w) { return ignoreCase ? lower == w : name == std::string_view(w); });
    };
    switch (language) {
        case Language::Ca65: return in(Mnemonics, true);
        case Language::Mads: return in(Mnemonics, true) || in(MadsWords, true);
        case Language::C: return in(CWords, false) || isReservedCName(name);
        case Language::FastBasic: return in(FastBasicWords, true);
        case Language::None: return false;
    }
    return false;
}

// Only letters, digits and underscores, not starting with a digit. An empty name fails.
bool isIdentifier(std::string_view name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

// Both spans view the static table, so the pointers stay valid for the whole program.
std::span<const TextFormat> textFormats() { return Formats; }
std::span<const TextFormat> dialogTextFormats() { return std::span<const TextFormat>(Formats).first(DialogFormatCount); }

// Linear search on the exact key. An unknown key gives nullptr.
const TextFormat* findTextFormat(std::string_view key) {
    for (const TextFormat& f : Formats)
        if (key == f.key) return &f;
    return nullptr;
}

// options.decimal overrides the format's number form. bytesPerLine below 1 is taken as 1, which
// avoids a division by zero. The row count rounds up, so 1024 bytes at 8 per row give 128 rows and
// 1020 give 128 with a short last row. Empty input still yields the first and last lines, with
// {count} as 0.
std::vector<std::string> buildText(const TextFormat& f, std::span<const std::uint8_t> bytes, int bytesPerLine,
                                   const TextOptions& options) {
    const NumberForm numbers = options.decimal ? NumberForm::Decimal : f.numbers;
    std::vector<std::string> lines;
    for (const char* line : f.first) lines.push_back(substituted(line, options, bytes.size()));
    const std::size_t perLine = static_cast<std::size_t>(std::max(1, bytesPerLine));
    const std::size_t count = (bytes.size() + perLine - 1) / perLine;
    for (std::size_t n = 0; n < count; ++n) {
        // BASIC numbers its DATA lines 10010, 10020, ... 11280.
        std::string line = f.lineNumbers ? std::to_string(10010 + 10 * n) : std::string();
        // firstPrefix, when set, replaces the prefix on row 0 only and gets placeholders filled.
        // FastBasic uses this to name the array once.
        line += n == 0 && f.firstPrefix ? substituted(f.firstPrefix, options, bytes.size()) : f.prefix;
        for (std::size_t i = n * perLine; i < std::min(bytes.size(), (n + 1) * perLine); ++i) {
            // The separator goes between bytes of a row, never before the first one.
            if (i > n * perLine) line += f.separator;
            line += number(bytes[i], numbers);
        }
        // The suffix is left off the last row. That ends MadPascal's list without a trailing comma
        // and stops FastBasic's DATA from continuing.
        if (n + 1 < count) line += f.suffix;
        lines.push_back(std::move(line));
    }
    for (const char* line : f.last) lines.push_back(substituted(line, options, bytes.size()));
    return lines;
}

std::vector<std::string> buildExportText(const Workspace& ws, const TextFormat& f) {
    // Always writes eight bytes per row with buildText's default options.
    const PackedFont font = packedFont(ws, -1);
    return buildText(f, font, 8);
}

std::vector<std::string> buildExportText(const Workspace& ws, int format) {
    // An index outside the dialog formats gives no lines rather than reading past them.
    if (format < 0 || format >= static_cast<int>(DialogFormatCount)) return {};
    return buildExportText(ws, Formats[format]);
}

// A name is usable if it fits MaxNameLength, has identifier shape and is no word of the format's
// language. Format entries with language None check only the first two.
bool isUsableName(const TextFormat& format, std::string_view name) {
    return name.size() <= MaxNameLength && isIdentifier(name) && !isOwnWord(format.language, name);
}

// Every character that is not alphanumeric or an underscore becomes an underscore. For example, "2
// fonts" becomes "2_fonts" and then "font_2_fonts". In C, "_Big" becomes "font_Big" and "int"
// becomes "int_data". An empty stem gives "font".
std::string nameFromStem(const TextFormat& format, std::string_view stem) {
    std::string name;
    for (const unsigned char c : stem) name += std::isalnum(c) || c == '_' ? static_cast<char>(c) : '_';
    if (name.empty()) return "font";
    if (std::isdigit(static_cast<unsigned char>(name[0]))) name.insert(0, "font_");
    if (format.language == Language::C && isReservedCName(name)) name.insert(0, "font");
    if (isOwnWord(format.language, name)) name += "_data";
    // Cut after the prefixes: what remains still begins as a name must, and
    // no word of a language is that long.
    if (name.size() > MaxNameLength) name.resize(MaxNameLength);
    return name;
}

// Every line, the last included, gets a terminator. CrLf adds a carriage return before the
// newline, and any other end gives a newline alone.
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
