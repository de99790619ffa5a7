#include "convert/convert_cli.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "formats/color_file.h"
#include "formats/file_kinds.h"
#include "formats/font_file.h"
#include "formats/image_export.h"
#include "formats/picture_import.h"
#include "formats/project_file.h"
#include "formats/text_export.h"
#include "model/packed_font.h"
#include "version.h"
#include "view_editor/view_export.h"
#include "view_editor/view_map.h"

namespace pw {

namespace {

const char* const Program = "pixelwick-convert";

const char* const HelpText = R"(Usage: pixelwick-convert [options] INPUT OUTPUT

Converts Pixelwick's files as the editor writes them. INPUT is a font (.fnt),
a project (.proj), a View Editor screen (.ved) or a picture of a font (.png,
.bmp); OUTPUT is a file, or - for standard output.

Options:
  --format KIND         what to write; without it, OUTPUT's extension says:
                        asm-dec, asm-hex        assembler .BYTE lines (ca65 and others)
                        action-dec, action-hex  an Action! code block
                        basic                   Atari BASIC DATA lines
                        madpascal               a MadPascal array constant
                        png, bmp                a picture of the font
                        fnt                     the font's 1024 bytes (or a range)
                        bin                     a screen region's glyph bytes
                        sets, col, ved          a project's sets, colours or screen
  --input-format KIND   fnt, proj, ved, png or bmp, when INPUT's extension does not say
  --slot N              the font slot 1..10 of a project (default 1)
  --scale N             pictures at 1..4 picture pixels per Atari pixel (default 1)
  --multicolour         four-colour pictures, in both directions (default one-colour)
  --colors FILE         the six colours of pictures, from a .col or .proj file
                        (default: a project's own colours, else the start-up colours)
  --from C --to C       only characters C..C (0..127) as raw bytes
  --region X,Y,W,H      the screen region of bin (default 0,0,4,4)
  --font FILE           the font of a screen's bin (default: the built-in font)
  --help, --version

Conversions, with an example each:
  font to source text    pixelwick-convert --format asm-hex font.fnt font.s
  font to a picture      pixelwick-convert --scale 2 font.fnt font.png
  picture to a font      pixelwick-convert font.png font.fnt
  four-colour picture    pixelwick-convert --multicolour --colors game.col font.bmp font.fnt
  range of characters    pixelwick-convert --from 33 --to 58 font.fnt letters.bin
  project slot to font   pixelwick-convert --slot 3 game.proj slot3.fnt
  project's sets         pixelwick-convert game.proj game.sets
  project's colours      pixelwick-convert game.proj game.col
  project's screen       pixelwick-convert game.proj game.ved
  screen region          pixelwick-convert --region 0,0,40,24 --font game.fnt title.ved title.bin
  project screen region  pixelwick-convert --slot 2 --region 10,5,20,10 game.proj part.bin

Exit codes: 0 done, 1 an input refused or a file not read or written, 2 a usage error.
)";

// The kinds of file the converter reads, and those it writes besides the text formats.
bool readable(const FileKind& k) {
    return k.id == FileKindId::Font || k.id == FileKindId::Project || k.id == FileKindId::View || k.decode;
}
bool writable(const FileKind& k) { return k.id != FileKindId::Set && k.id != FileKindId::Text && k.id != FileKindId::Project; }

// What OUTPUT is to hold: a text format, or a kind of file.
struct OutputKind {
    const TextFormat* text = nullptr;
    const FileKind* file = nullptr;
};

std::optional<OutputKind> outputKind(const std::string& key) {
    if (const TextFormat* t = findTextFormat(key)) return OutputKind{t, nullptr};
    if (const FileKind* k = findFileKind(key); k && writable(*k)) return OutputKind{nullptr, k};
    return std::nullopt;
}

const FileKind* inputKind(const std::string& key) {
    const FileKind* k = findFileKind(key);
    return k && readable(*k) ? k : nullptr;
}

std::string extensionOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// A whole number in min..max, written in decimal digits only.
std::optional<int> number(const std::string& text, int min, int max) {
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), ::isdigit)) return std::nullopt;
    const int v = std::stoi(text);
    if (v < min || v > max) return std::nullopt;
    return v;
}

struct Options {
    std::string input, output, colors, font;
    std::optional<std::string> format, inputFormat;
    int slot = 1, scale = 1;
    bool multicolour = false;
    std::optional<int> from, to;
    std::optional<ExportRegion> region;
};

struct Failure {
    int code;
    std::string message;
};

Failure usage(const std::string& message) { return {ConvertUsage, message}; }

// Parses the arguments; a failure is a usage error.
std::optional<Failure> parse(const std::vector<std::string>& args, Options& o) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0) {
            const std::size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        const bool takesValue = arg == "--format" || arg == "--input-format" || arg == "--slot" || arg == "--scale" ||
                                arg == "--colors" || arg == "--from" || arg == "--to" || arg == "--region" ||
                                arg == "--font";
        if (takesValue) {
            const auto v = value();
            if (!v) return usage("option " + arg + " needs a value");
            if (arg == "--format") {
                if (!outputKind(*v)) return usage("unknown format '" + *v + "'");
                o.format = *v;
            } else if (arg == "--input-format") {
                if (!inputKind(*v)) return usage("unknown input format '" + *v + "'");
                o.inputFormat = *v;
            } else if (arg == "--slot") {
                const auto n = number(*v, 1, SlotCount);
                if (!n) return usage("--slot takes a slot 1..10, not '" + *v + "'");
                o.slot = *n;
            } else if (arg == "--scale") {
                const auto n = number(*v, 1, ImageScaleCount);
                if (!n) return usage("--scale takes 1..4, not '" + *v + "'");
                o.scale = *n;
            } else if (arg == "--from" || arg == "--to") {
                const auto n = number(*v, 0, GlyphCount - 1);
                if (!n) return usage(arg + " takes a character code 0..127, not '" + *v + "'");
                (arg == "--from" ? o.from : o.to) = *n;
            } else if (arg == "--region") {
                int parts[4];
                std::size_t start = 0;
                for (int k = 0; k < 4; ++k) {
                    const std::size_t comma = v->find(',', start);
                    const std::string part = v->substr(start, k < 3 ? comma - start : std::string::npos);
                    const auto n = (k < 3 && comma == std::string::npos) ? std::nullopt : number(part, 0, 59);
                    if (!n) return usage("--region takes X,Y,W,H, not '" + *v + "'");
                    parts[k] = *n;
                    start = comma + 1;
                }
                const ExportRegion r{parts[0], parts[1], parts[2], parts[3]};
                if (!isValidRegion(r))
                    return usage("the region " + *v + " does not lie inside the 60 x 40 screen with room to spare "
                                 "(X + W < 60, Y + H < 40)");
                o.region = r;
            } else if (arg == "--colors") {
                o.colors = *v;
            } else {
                o.font = *v;
            }
        } else if (arg == "--multicolour" || arg == "--multicolor") {
            o.multicolour = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usage("unknown option " + arg);
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) return usage("give one INPUT and one OUTPUT");
    o.input = files[0];
    o.output = files[1];
    return std::nullopt;
}

// Reads a file the way the editor does: at most what its format can use.
std::optional<Failure> readInput(const std::string& path, std::size_t maxBytes, Bytes& bytes) {
    if (const Outcome read = readFileHead(path, maxBytes, bytes); !read)
        return Failure{ConvertFailed, path + ": " + read.reason()};
    return std::nullopt;
}

// Reads a document's file of the kind into ws.
std::optional<Failure> readDocument(const std::string& path, const FileKind& kind, Workspace& ws) {
    Bytes bytes;
    if (auto f = readInput(path, kind.maxBytes, bytes)) return f;
    const Outcome applied = kind.read(ws, bytes);
    if (applied.isWrongMagic())
        return Failure{ConvertFailed, path + ": not a " + std::string(kind.name) + " (no " + magicText(kind) +
                                          " at its start)"};
    if (!applied) return Failure{ConvertFailed, path + ": " + applied.reason()};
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
    return Failure{ConvertFailed, path + ": neither a colour file nor a project"};
}

std::optional<Failure> convert(const Options& o, Bytes& result) {
    // What to read and what to write.
    const FileKind* in = inputKind(o.inputFormat ? *o.inputFormat : extensionOf(o.input));
    if (!in) return usage("cannot tell what " + o.input + " is: give --input-format fnt, proj, ved, png or bmp");
    std::optional<OutputKind> out;
    if (o.format) {
        out = outputKind(*o.format);
    } else {
        // A text format has no extension of its own: .s, .asm and .txt files hold any of them.
        const FileKind* k = o.output == "-" ? nullptr : findFileKind(extensionOf(o.output));
        if (!k || !writable(*k)) return usage("cannot tell what to write to " + o.output + ": give --format");
        out = OutputKind{nullptr, k};
    }
    const FileKindId input = in->id;
    const bool pictureInput = in->decode != nullptr;
    const bool fontInput = input == FileKindId::Font || input == FileKindId::Project || pictureInput;
    const FileKindId output = out->text ? FileKindId::Text : out->file->id;
    switch (output) {
        case FileKindId::Text:
        case FileKindId::Png:
        case FileKindId::Bmp:
        case FileKindId::Font:
            if (!fontInput) return usage("a screen holds no font: it converts to bin or ved");
            break;
        case FileKindId::Glyphs:
            if (input != FileKindId::View && input != FileKindId::Project)
                return usage("bin comes from a screen or a project");
            break;
        case FileKindId::Sets:
        case FileKindId::Colors:
            if (input != FileKindId::Project) return usage("sets and col come from a project");
            break;
        case FileKindId::View:
            if (input != FileKindId::View && input != FileKindId::Project)
                return usage("ved comes from a screen or a project");
            break;
        default: break;
    }
    if (o.from.has_value() != o.to.has_value()) return usage("--from and --to go together");
    if (o.from && (output != FileKindId::Font || *o.to < *o.from))
        return usage("--from and --to give a range FROM <= TO of a fnt output");
    if (o.region && output != FileKindId::Glyphs) return usage("--region belongs to a bin output");
    if (!o.font.empty() && input != FileKindId::View) return usage("--font belongs to a screen input");

    // The document, as the editor would hold it after opening the input.
    Workspace ws;
    initStartupWorkspace(ws);
    ws.multicolour = o.multicolour;
    if (!pictureInput) {
        if (auto f = readDocument(o.input, *in, ws)) return f;
        if (input == FileKindId::Project) ws.currentSlot = o.slot;
        if (input == FileKindId::View && !o.font.empty())
            if (auto f = readDocument(o.font, fileKind(FileKindId::Font), ws)) return f;
    }
    if (!o.colors.empty())
        if (auto f = readColors(o.colors, ws.colors)) return f;
    if (pictureInput) {
        // Read once the colours are known.
        Bytes bytes;
        if (auto f = readInput(o.input, in->maxBytes, bytes)) return f;
        RgbImage picture;
        if (const Outcome decoded = in->decode(bytes.data(), bytes.size(), picture); !decoded)
            return Failure{ConvertFailed, o.input + ": " + decoded.reason()};
        PackedFont font{};
        if (const Outcome imported = importFontPicture(picture, ws.colors, o.multicolour, font); !imported)
            return Failure{ConvertFailed, o.input + ": " + imported.reason()};
        ws.fontBuffer = font;
        unpackFont(ws, ws.currentSlot);
    }

    switch (output) {
        case FileKindId::Text: result = textFileBytes(buildExportText(ws, *out->text)); break;
        case FileKindId::Png:
        case FileKindId::Bmp:
            if (const Outcome encoded = out->file->encode(fontImage(ws, o.scale - 1), result); !encoded)
                return Failure{ConvertFailed, o.output + ": " + encoded.reason()};
            break;
        case FileKindId::Font: result = o.from ? fontRangeBytes(ws, *o.from, *o.to) : fontFileBytes(ws); break;
        case FileKindId::Glyphs:
            ws.exportRegion = o.region.value_or(ExportRegion{});
            result = regionGlyphBytes(ws);
            break;
        default: result = out->file->write(ws); break;
    }
    return std::nullopt;
}

}  // namespace

int runConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            out << HelpText;
            return ConvertOk;
        }
        if (a == "--version") {
            out << Program << " " << PIXELWICK_VERSION << "\n";
            return ConvertOk;
        }
    }
    Options o;
    std::optional<Failure> failure = parse(args, o);
    Bytes result;
    if (!failure) failure = convert(o, result);
    if (!failure) {
        if (o.output == "-") {
            out.write(reinterpret_cast<const char*>(result.data()), static_cast<std::streamsize>(result.size()));
            out.flush();
            if (!out) failure = Failure{ConvertFailed, "cannot write to standard output"};
        } else if (const Outcome written = writeFileAtomic(o.output, result); !written) {
            failure = Failure{ConvertFailed, o.output + ": " + written.reason()};
        }
    }
    if (!failure) return ConvertOk;
    err << Program << ": " << failure->message << "\n";
    if (failure->code == ConvertUsage) err << "Try '" << Program << " --help'.\n";
    return failure->code;
}

}  // namespace pw
