#include "convert/convert_cli.h"

#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "assets/licence.h"
#include "formats/color_file.h"
#include "formats/file_kinds.h"
#include "formats/font_file.h"
#include "formats/image_export.h"
#include "formats/project_file.h"
#include "formats/text_export.h"
#include "formats/xex_file.h"
#include "imports/picture_import.h"
#include "imports/screen_import.h"
#include "model/packed_font.h"
#include "version.h"
#include "view_editor/view_map.h"

namespace pw {

namespace {

const char* const Program = "pixelwick-convert";
const char* const StandardInput = "standard input";

const char* const HelpText = R"(Usage: pixelwick-convert [OPTION]... INPUT OUTPUT
  or:  pixelwick-convert [OPTION]... -o OUTPUT INPUT
  or:  pixelwick-convert --screen [OPTION]... PICTURE OUTPUT.proj
Convert Pixelwick's files as the editor writes them, and pictures of fonts.

INPUT is a font (.fnt), a project (.proj), a View Editor screen (.ved) or a
picture of a font (.png, .bmp), known by its extension, else by its first
bytes; - reads standard input (a font there needs -i fnt). OUTPUT is a file;
- writes standard output. Nothing is written unless the whole conversion
succeeds, and no input, no folder and no file you may not write is replaced.

What to write (-f KIND; without it OUTPUT's extension says):
  asm-dec, asm-hex        assembler .BYTE lines, as the editor exports them
  action-dec, action-hex  an Action! code block
  basic                   Atari BASIC DATA lines
  madpascal               a MadPascal array constant
  ca65, c, mads,          a font (or a screen's codes, a row to a line) for
    fastbasic             ca65 and cc65, C, MADS or FastBasic, LF lines
  codes                   a screen region's codes, one byte a cell (empty: 0)
  xex                     an Atari program showing the screen (or the font)
                          in its font and colours
  png, bmp                a picture of the font
  fnt                     the font's 1024 bytes (or a range of characters)
  bin                     the glyph bytes of a screen region's characters
  sets, col, ved          a project's sets, colours or screen

--screen reads a picture of a screen (PNG or BMP) into a project: cells of
8 x 8 Atari pixels (at --scale) become the characters of a font in --slot and
the codes of its map; identical cells share a character, the blank cell gets
code 0; when there are more distinct cells than 128 (or than the blank codes
of --font), the nearest cells are merged and a line on standard error says
how far the project's screen is from the picture.

Options:
  -f, --format=KIND        what to write, as listed above
  -i, --input-format=KIND  fnt, proj, ved, png or bmp, when INPUT does not say
  -o, --output=FILE        write FILE (- for standard output)
  -s, --slot=N             the font slot 1..10 of a project (default 1)
      --scale=N            pictures at N = 1..4 pixels per Atari pixel
      --multicolour        four-colour pictures, both ways (or --multicolor)
      --colours=FILE       the pictures' colours, from a .col or .proj file
                           (or --colors; default: a project's own colours,
                           else the editor's start-up colours)
      --from=C --to=C      only characters C..C (0..127) of a font
      --region=X,Y,W,H     the cells of a screen, X + W <= 60, Y + H <= 40
                           (default 0,0,4,4 for bin, as the editor's export;
                           0,0,40,24 for the others: an Atari screen)
      --font=FILE          the font of a screen (default: the built-in font)
      --name=LABEL         the label or array of ca65, c, mads, fastbasic
                           (default: OUTPUT's name, font on standard output)
      --dec                decimal numbers in those (default hexadecimal)
      --segment=NAME       the ca65 segment (default RODATA)
      --lf                 the editor's text formats end lines with LF
                           (default CR LF, as the editor writes them)
      --screen             read a picture of a screen into a project
      --nearest-colour     with --screen: each pixel takes the nearest of the
                           mode's colours (or --nearest-color)
      --exact              with --screen: refuse a picture with more distinct
                           cells than free codes instead of merging cells
  -h, --help               show this help and exit
  -V, --version            show the version and exit
Long options may be shortened to any unambiguous beginning.

Examples:
  pixelwick-convert -f asm-hex font.fnt font.s
  pixelwick-convert --scale 2 font.fnt font.png
  pixelwick-convert font.png font.fnt
  pixelwick-convert --multicolour --colours game.col font4.bmp font.fnt
  pixelwick-convert --from 33 --to 58 font.fnt letters.fnt
  pixelwick-convert -s 3 game.proj slot3.fnt
  pixelwick-convert game.proj game.col
  pixelwick-convert --region 0,0,40,24 --font font.fnt title.ved title.bin
  pixelwick-convert -i fnt -f basic --lf - - < font.fnt > font.bas
  pixelwick-convert -f ca65 font.fnt font.s
  pixelwick-convert -f c --name title --region 0,0,40,24 game.proj title.c
  pixelwick-convert game.proj game.xex
  pixelwick-convert --screen --scale 2 title.png title.proj

Exit status: 0 done, 1 an input refused or a file not read or written,
2 a usage error.
)";

const char* const VersionText = "pixelwick-convert " PIXELWICK_VERSION "\n" PIXELWICK_LICENCE_LINES;

// A conversion that did not happen: the exit code, the file it concerns
// (none for a usage error) and why.
struct Failure {
    int code;
    std::string name;
    std::string reason;
};

Failure usage(std::string reason) { return {ConvertUsage, {}, std::move(reason)}; }
Failure failed(std::string name, std::string reason) { return {ConvertFailed, std::move(name), std::move(reason)}; }

// The kinds of file the converter reads, and those it writes besides the text formats.
bool readable(const FileKind& k) {
    return k.id == FileKindId::Font || k.id == FileKindId::Project || k.id == FileKindId::View || k.decode;
}
bool writable(const FileKind& k) {
    return k.id != FileKindId::Set && k.id != FileKindId::Text && k.id != FileKindId::Project;
}

// What OUTPUT is to hold: a text format, a kind of file, or a screen's raw codes.
struct OutputKind {
    const TextFormat* text = nullptr;
    const FileKind* file = nullptr;
    bool codes = false;
};

const char* const CodesKey = "codes";

std::optional<OutputKind> outputKind(const std::string& key) {
    if (const TextFormat* t = findTextFormat(key)) return OutputKind{t, nullptr};
    if (const FileKind* k = findFileKind(key); k && writable(*k)) return OutputKind{nullptr, k};
    if (key == CodesKey) return OutputKind{nullptr, nullptr, true};
    return std::nullopt;
}

const FileKind* inputKind(const std::string& key) {
    const FileKind* k = findFileKind(key);
    return k && readable(*k) ? k : nullptr;
}

// A file's name without its folder and its extension.
std::string stemOf(const std::string& path) {
    const std::string name = fileNamePart(path);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// A whole number in min..max, written in decimal digits only.
std::optional<int> number(const std::string& text, int min, int max) {
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), ::isdigit)) return std::nullopt;
    const int v = std::stoi(text);
    if (v < min || v > max) return std::nullopt;
    return v;
}

struct Options {
    std::string input, output;
    std::string colors, font;
    std::optional<std::string> format, inputFormat;
    int slot = 1, scale = 1;
    bool multicolour = false;
    LineEnd lineEnd = LineEnd::CrLf;
    std::optional<int> from, to;
    std::optional<ExportRegion> region;
    std::optional<std::string> name;
    std::string segment = "RODATA";
    bool decimal = false;
    bool screen = false, nearestColour = false, exact = false;
};

// Options without a short form.
enum : int {
    OptScale = 256, OptMulticolour, OptColors, OptFrom, OptTo, OptRegion, OptFont, OptLf, OptName, OptDec, OptSegment,
    OptScreen, OptNearest, OptExact
};

const option LongOptions[] = {
    {"format", required_argument, nullptr, 'f'},
    {"input-format", required_argument, nullptr, 'i'},
    {"output", required_argument, nullptr, 'o'},
    {"slot", required_argument, nullptr, 's'},
    {"scale", required_argument, nullptr, OptScale},
    {"multicolour", no_argument, nullptr, OptMulticolour},
    {"multicolor", no_argument, nullptr, OptMulticolour},
    {"colours", required_argument, nullptr, OptColors},
    {"colors", required_argument, nullptr, OptColors},
    {"from", required_argument, nullptr, OptFrom},
    {"to", required_argument, nullptr, OptTo},
    {"region", required_argument, nullptr, OptRegion},
    {"font", required_argument, nullptr, OptFont},
    {"lf", no_argument, nullptr, OptLf},
    {"name", required_argument, nullptr, OptName},
    {"dec", no_argument, nullptr, OptDec},
    {"segment", required_argument, nullptr, OptSegment},
    {"screen", no_argument, nullptr, OptScreen},
    {"nearest-colour", no_argument, nullptr, OptNearest},
    {"nearest-color", no_argument, nullptr, OptNearest},
    {"exact", no_argument, nullptr, OptExact},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// X,Y,W,H of cells: the region must lie inside the 60 x 40 map and hold a cell.
std::optional<ExportRegion> region(const std::string& text) {
    int parts[4];
    std::size_t start = 0;
    for (int k = 0; k < 4; ++k) {
        const std::size_t comma = text.find(',', start);
        if ((k < 3) == (comma == std::string::npos)) return std::nullopt;
        const auto n = number(text.substr(start, k < 3 ? comma - start : std::string::npos), 0, ViewWidth);
        if (!n) return std::nullopt;
        parts[k] = *n;
        start = comma + 1;
    }
    const ExportRegion r{parts[0], parts[1], parts[2], parts[3]};
    if (r.width < 1 || r.height < 1 || r.x + r.width > ViewWidth || r.y + r.height > ViewHeight) return std::nullopt;
    return r;
}

// Parses the arguments with getopt_long; help and version are answered on
// out. Returns what to do, or why the command line is wrong (the option
// parser has already said so for an unknown or ambiguous option).
std::optional<Failure> parse(const std::vector<std::string>& args, Options& o, std::ostream& out, bool& answered) {
    std::vector<std::string> words{Program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    std::optional<std::string> output;
    opterr = 1;  // getopt_long names the option it does not know, as every GNU tool does
    optind = 0;  // a fresh scan every time
    for (int c; (c = getopt_long(argc, argv.data(), "f:i:o:s:hV", LongOptions, nullptr)) != -1;) {
        const std::string v = optarg ? optarg : "";
        switch (c) {
            case 'h': out << HelpText; answered = true; return std::nullopt;
            case 'V': out << VersionText; answered = true; return std::nullopt;
            case 'f':
                if (!outputKind(v)) return usage("unknown format '" + v + "'");
                o.format = v;
                break;
            case 'i':
                if (!inputKind(v)) return usage("unknown input format '" + v + "' (fnt, proj, ved, png or bmp)");
                o.inputFormat = v;
                break;
            case 'o': output = v; break;
            case 's':
                if (const auto n = number(v, 1, SlotCount)) o.slot = *n;
                else return usage("--slot takes a slot 1..10, not '" + v + "'");
                break;
            case OptScale:
                if (const auto n = number(v, 1, ImageScaleCount)) o.scale = *n;
                else return usage("--scale takes 1..4, not '" + v + "'");
                break;
            case OptMulticolour: o.multicolour = true; break;
            case OptColors: o.colors = v; break;
            case OptFont: o.font = v; break;
            case OptLf: o.lineEnd = LineEnd::Lf; break;
            case OptName: o.name = v; break;
            case OptDec: o.decimal = true; break;
            case OptScreen: o.screen = true; break;
            case OptNearest: o.nearestColour = true; break;
            case OptExact: o.exact = true; break;
            case OptSegment:
                // A ca65 segment name: letters, digits and "_", as its linker configurations name them.
                if (v.empty() || v.size() > 64 || !std::all_of(v.begin(), v.end(), [](unsigned char ch) {
                        return std::isalnum(ch) || ch == '_';
                    }))
                    return usage("--segment takes a segment name of letters, digits and _, not '" + v + "'");
                o.segment = v;
                break;
            case OptFrom:
            case OptTo: {
                const auto n = number(v, 0, GlyphCount - 1);
                const std::string name = c == OptFrom ? "--from" : "--to";
                if (!n) return usage(name + " takes a character code 0..127, not '" + v + "'");
                (c == OptFrom ? o.from : o.to) = *n;
                break;
            }
            case OptRegion:
                o.region = region(v);
                if (!o.region)
                    return usage("--region takes X,Y,W,H of a region inside the 60 x 40 screen (W and H at least "
                                 "1, X + W <= 60, Y + H <= 40), not '" + v + "'");
                break;
            default: return usage("");  // getopt_long has named the option
        }
    }
    // getopt_long has moved the operands behind the options, in their order.
    std::vector<std::string> files(argv.begin() + optind, argv.end() - 1);
    if (output) files.push_back(*output);
    if (files.size() != 2)
        return usage(output ? "give one INPUT with -o OUTPUT" : "give one INPUT and one OUTPUT (or -o OUTPUT)");
    o.input = files[0];
    o.output = files[1];
    return std::nullopt;
}

std::string displayName(const std::string& path) { return path == "-" ? StandardInput : path; }

// Reads an input as the editor would, at most what its kind can use; an
// empty input is refused (nothing would come of it but a blank document).
std::optional<Failure> readInput(const std::string& path, std::size_t maxBytes, Bytes& bytes) {
    const Outcome read = path == "-" ? readStreamHead(STDIN_FILENO, maxBytes, bytes) : readFileHead(path, maxBytes, bytes);
    if (!read) return failed(displayName(path), read.reason());
    if (bytes.empty()) return failed(displayName(path), "the file is empty");
    return std::nullopt;
}

// Reads a document's file of the kind into ws.
std::optional<Failure> applyDocument(const std::string& path, const FileKind& kind, const Bytes& bytes, Workspace& ws) {
    const Outcome applied = kind.read(ws, bytes);
    if (applied.isWrongMagic())
        return failed(displayName(path), "not a " + std::string(kind.name) + " (no " + magicText(kind) + " at its start)");
    if (!applied) return failed(displayName(path), applied.reason());
    return std::nullopt;
}

std::optional<Failure> readColors(const std::string& path, ColorRegisters& colors) {
    Bytes bytes;
    if (auto f = readInput(path, ProjectFileSize, bytes)) return f;
    if (applyColorFile(colors, bytes)) return std::nullopt;
    Workspace project;
    if (applyProjectFile(project, bytes)) {
        colors = project.colors;
        return std::nullopt;
    }
    return failed(path, "neither a colour file nor a project");
}

// The largest input the converter reads: a picture.
std::size_t largestInput() {
    std::size_t most = 0;
    for (const FileKind& k : fileKinds())
        if (readable(k)) most = std::max(most, k.maxBytes);
    return most;
}

// INPUT's kind and bytes: by --input-format, else its extension, else its magic.
std::optional<Failure> readMainInput(const Options& o, const FileKind*& kind, Bytes& bytes) {
    kind = o.inputFormat ? inputKind(*o.inputFormat) : nullptr;
    if (!kind && o.input != "-") {
        const FileKind* named = identifyFile(o.input, {});  // by its name alone
        if (named && readable(*named)) kind = named;
    }
    if (kind) return readInput(o.input, kind->maxBytes, bytes);
    // The kind comes from the first bytes: the whole input is read first.
    if (auto f = readInput(o.input, largestInput(), bytes)) return f;
    kind = identifyFile(o.input == "-" ? std::string() : o.input, bytes);
    if (!kind || !readable(*kind))
        return usage("cannot tell what " + displayName(o.input) +
                     " is: give --input-format fnt, proj, ved, png or bmp");
    if (bytes.size() > kind->maxBytes) bytes.resize(kind->maxBytes);
    return std::nullopt;
}

// OUTPUT must not be one of the files the conversion reads.
std::optional<Failure> refuseSameFile(const Options& o) {
    const std::pair<const std::string*, const char*> inputs[] = {
        {&o.input, "the input"}, {&o.colors, "the colours file"}, {&o.font, "the font"}};
    for (const auto& [path, what] : inputs) {
        if (path->empty() || *path == "-") continue;
        const bool same = o.output == "-" ? sameFile(*path, STDOUT_FILENO) : sameFile(*path, o.output);
        if (same)
            return failed(o.output == "-" ? "standard output" : o.output,
                          "is the same file as " + std::string(what) + " " + *path);
    }
    return std::nullopt;
}

// The cells of a screen region as codes, one byte a cell, an empty cell 0.
std::vector<std::uint8_t> regionCodes(const Workspace& ws, const ExportRegion& r) {
    std::vector<std::uint8_t> codes;
    for (const std::int32_t cell : regionCells(ws, r)) codes.push_back(cell == EmptyCell ? 0 : static_cast<std::uint8_t>(cell));
    return codes;
}

// What the converter writes besides the editor's own formats: a toolchain's
// source text, a screen's raw codes, an Atari program.
bool toolchainText(const OutputKind& out) { return out.text && out.text->language != Language::None; }

std::optional<Failure> convert(const Options& o, Bytes& result) {
    // What to write.
    std::optional<OutputKind> out;
    if (o.format) {
        out = outputKind(*o.format);
    } else {
        // A text format has no extension of its own: .s, .asm and .txt files hold any of them.
        const FileKind* k = o.output == "-" ? nullptr : identifyFile(o.output, {});
        if (!k || !writable(*k)) return usage("cannot tell what to write to " + o.output + ": give --format");
        out = OutputKind{nullptr, k};
    }
    if (o.nearestColour || o.exact) return usage("--nearest-colour and --exact belong to --screen");
    const bool toolchain = toolchainText(*out);
    const bool xex = out->file && out->file->id == FileKindId::Xex;
    const FileKindId output = out->text || out->codes ? FileKindId::Text : out->file->id;
    if (o.from.has_value() != o.to.has_value()) return usage("--from and --to go together");
    if (o.from && ((output != FileKindId::Font && !toolchain) || *o.to < *o.from))
        return usage("--from and --to give a range FROM <= TO of a font: fnt, ca65, c, mads or fastbasic");
    if ((o.name || o.decimal || o.segment != "RODATA") && !toolchain)
        return usage("--name, --dec and --segment belong to ca65, c, mads and fastbasic");
    if (o.segment != "RODATA" && out->text->language != Language::Ca65) return usage("--segment belongs to ca65");
    if (o.name && !isUsableName(*out->text, *o.name))
        return usage("--name " + *o.name + " is no name " + out->text->key + " takes for a label");
    if (auto f = refuseSameFile(o)) return f;

    // What to read.
    const FileKind* in = nullptr;
    Bytes bytes;
    if (auto f = readMainInput(o, in, bytes)) return f;
    const FileKindId input = in->id;
    const bool pictureInput = in->decode != nullptr;
    const bool screenInput = input == FileKindId::View || input == FileKindId::Project;
    const bool fontInput = input == FileKindId::Font || input == FileKindId::Project || pictureInput;
    if (out->codes && !screenInput) return usage("codes come from a screen or a project");
    if (toolchain && o.from && screenInput) return usage("--from and --to give a range of a font, not of a screen");
    if (o.region && !screenInput) return usage("--region belongs to a screen or a project input");
    if (o.region && !(output == FileKindId::Glyphs || out->codes || toolchain || xex))
        return usage("--region belongs to bin, codes, xex and the toolchain formats");
    switch (output) {
        case FileKindId::Text:
            if (!toolchain && !out->codes && !fontInput) return usage("a screen holds no font: it converts to bin or ved");
            break;
        case FileKindId::Png:
        case FileKindId::Bmp:
        case FileKindId::Font:
            if (!fontInput) return usage("a screen holds no font: it converts to bin or ved");
            break;
        case FileKindId::Glyphs:
            if (!screenInput) return usage("bin comes from a screen or a project");
            break;
        case FileKindId::Sets:
        case FileKindId::Colors:
            if (input != FileKindId::Project) return usage("sets and col come from a project");
            break;
        case FileKindId::View:
            if (!screenInput) return usage("ved comes from a screen or a project");
            break;
        default: break;
    }
    if (!o.font.empty() && input != FileKindId::View) return usage("--font belongs to a screen input");
    // A screen's region as the Atari shows one: the top-left 40 x 24 cells by default.
    const ExportRegion region = o.region.value_or(output == FileKindId::Glyphs ? ExportRegion{} : ExportRegion{0, 0, 40, 24});
    if (xex && (region.width > XexMaxColumns || region.height > XexMaxRows))
        return usage("xex shows at most 40 x 24 cells: give a --region that fits");

    // The document, as the editor would hold it after opening the input.
    Workspace ws;
    initStartupWorkspace(ws);
    ws.multicolour = o.multicolour;
    if (!pictureInput) {
        if (auto f = applyDocument(o.input, *in, bytes, ws)) return f;
        if (input == FileKindId::Project) ws.currentSlot = o.slot;
        if (!o.font.empty()) {
            Bytes font;
            if (auto f = readInput(o.font, FontFileSize, font)) return f;
            if (auto f = applyDocument(o.font, fileKind(FileKindId::Font), font, ws)) return f;
        }
    }
    if (!o.colors.empty())
        if (auto f = readColors(o.colors, ws.colors)) return f;
    if (pictureInput) {
        // Read once the colours are known.
        RgbImage picture;
        if (const Outcome decoded = in->decode(bytes.data(), bytes.size(), picture); !decoded)
            return failed(displayName(o.input), decoded.reason());
        PackedFont font{};
        if (const Outcome imported = importFontPicture(picture, ws.colors, o.multicolour, font); !imported)
            return failed(displayName(o.input), imported.reason());
        ws.fontBuffer = font;
        unpackFont(ws, ws.currentSlot);
    }

    if (toolchain) {
        TextOptions text;
        text.name = o.name.value_or(o.output == "-" ? "font" : nameFromStem(*out->text, stemOf(o.output)));
        text.segment = o.segment;
        text.decimal = o.decimal;
        std::vector<std::uint8_t> data;
        int perLine = 8;
        if (screenInput) {
            data = regionCodes(ws, region);
            perLine = region.width;
        } else {
            const Bytes font = o.from ? fontRangeBytes(ws, *o.from, *o.to) : fontFileBytes(ws);
            data.assign(font.begin(), font.end());
        }
        result = textFileBytes(buildText(*out->text, data, perLine, text), out->text->lineEnd);
        return std::nullopt;
    }
    if (out->codes) {
        const std::vector<std::uint8_t> codes = regionCodes(ws, region);
        result.assign(codes.begin(), codes.end());
        return std::nullopt;
    }
    if (xex) {
        const PackedFont font = packedFont(ws, -1);
        XexScreen screen = fontShowcase(font, atariColorBytes(ws.colors), o.multicolour);
        if (screenInput) {
            screen.codes = regionCodes(ws, region);
            screen.columns = region.width;
            screen.rows = region.height;
        }
        result = xexFileBytes(screen);
        return std::nullopt;
    }
    switch (output) {
        case FileKindId::Text: result = textFileBytes(buildExportText(ws, *out->text), o.lineEnd); break;
        case FileKindId::Png:
        case FileKindId::Bmp:
            if (const Outcome encoded = out->file->encode(fontImage(ws, o.scale - 1), result); !encoded)
                return failed(o.output, encoded.reason());
            break;
        case FileKindId::Font: result = o.from ? fontRangeBytes(ws, *o.from, *o.to) : fontFileBytes(ws); break;
        case FileKindId::Glyphs: result = glyphBytes(ws, regionCells(ws, region)); break;
        default: result = out->file->write(ws); break;
    }
    return std::nullopt;
}

// --screen: a picture of a screen into a project, with the line that says
// how far the project is from the picture when it is not the same.
std::optional<Failure> convertScreen(const Options& o, Bytes& result, std::string& report) {
    if (o.format && *o.format != "proj") return usage("--screen writes a project");
    if (o.from || o.to || o.region || o.name || o.decimal || o.segment != "RODATA" || o.lineEnd == LineEnd::Lf)
        return usage("--screen takes --scale, --multicolour, --colours, --font, --slot, --nearest-colour and --exact");
    if (o.output != "-") {
        const FileKind* k = identifyFile(o.output, {});
        if (k && k->id != FileKindId::Project) return usage("--screen writes a project, not a " + std::string(k->name));
    }
    if (auto f = refuseSameFile(o)) return f;
    const FileKind* in = nullptr;
    Bytes bytes;
    if (auto f = readMainInput(o, in, bytes)) return f;
    if (!in->decode) return usage("--screen reads a PNG or BMP picture, not a " + std::string(in->name));

    Workspace ws;
    initStartupWorkspace(ws);
    ws.multicolour = o.multicolour;
    if (!o.colors.empty())
        if (auto f = readColors(o.colors, ws.colors)) return f;
    PackedFont start{};
    if (!o.font.empty()) {
        Bytes font;
        if (auto f = readInput(o.font, FontFileSize, font)) return f;
        std::copy_n(font.begin(), std::min(font.size(), start.size()), start.begin());
    }
    RgbImage picture;
    if (const Outcome decoded = in->decode(bytes.data(), bytes.size(), picture); !decoded)
        return failed(displayName(o.input), decoded.reason());
    ScreenImportOptions options;
    options.scale = o.scale;
    options.multicolour = o.multicolour;
    options.nearestColour = o.nearestColour;
    options.exact = o.exact;
    options.startFont = o.font.empty() ? nullptr : &start;
    ScreenImport screen;
    if (const Outcome imported = importScreenPicture(picture, ws.colors, options, screen); !imported)
        return failed(displayName(o.input), imported.reason());

    // The project: a new document with the font in its slot, the map and the colours read with.
    ws.fontBuffer = screen.font;
    unpackFont(ws, o.slot);
    ws.view = screen.map;
    result = projectFileBytes(ws);

    const ScreenImportReport& r = screen.report;
    if (r.cellsChanged > 0 || o.nearestColour) {
        report = displayName(o.input) + ": " + std::to_string(r.distinctCells) + " distinct cells, " +
                 std::to_string(r.codesUsed) + " codes used, " + std::to_string(r.cellsChanged) + " cells changed, " +
                 std::to_string(r.atariPixelsChanged) + " Atari pixels changed";
        if (r.cellsChanged > 0)
            report += ", the most in cell (" + std::to_string(r.worstColumn) + ", " + std::to_string(r.worstRow) +
                      "): " + std::to_string(r.worstCount);
        if (o.nearestColour)
            report += ", " + std::to_string(r.picturePixelsRecoloured) + " picture pixels took the nearest colour";
    }
    return std::nullopt;
}

}  // namespace

int runConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    bool answered = false;
    std::optional<Failure> failure = parse(args, o, out, answered);
    if (answered) return ConvertOk;
    Bytes result;
    std::string report;
    if (!failure) failure = o.screen ? convertScreen(o, result, report) : convert(o, result);
    if (!failure) {
        if (o.output == "-") {
            out.write(reinterpret_cast<const char*>(result.data()), static_cast<std::streamsize>(result.size()));
            out.flush();
            if (!out) failure = failed("standard output", "cannot be written");
        } else if (const Outcome written = writeFileAtomic(o.output, result); !written) {
            failure = failed(o.output, written.reason());
        }
    }
    if (!failure) {
        if (!report.empty()) err << Program << ": " << report << "\n";
        return ConvertOk;
    }
    if (!failure->reason.empty())
        err << Program << ": " << (failure->name.empty() ? "" : failure->name + ": ") << failure->reason << "\n";
    if (failure->code == ConvertUsage) err << "Try '" << Program << " --help' for more information.\n";
    return failure->code;
}

}  // namespace pw
