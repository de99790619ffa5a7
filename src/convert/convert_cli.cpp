#include "convert/convert_cli.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "formats/bmp_codec.h"
#include "formats/color_file.h"
#include "formats/file_access.h"
#include "formats/font_file.h"
#include "formats/image_export.h"
#include "formats/picture_import.h"
#include "formats/project_file.h"
#include "formats/set_files.h"
#include "formats/text_export.h"
#include "model/packed_font.h"
#include "version.h"
#include "view_editor/view_file.h"
#include "view_editor/view_map.h"

namespace pw {

namespace {

const char* const Program = "pixelwick-convert";

// A picture file is read up to this size; the largest font picture is far smaller.
constexpr std::size_t MaxPictureFile = 64u << 20;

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

enum class Input { Font, Project, View, Png, Bmp };

enum class Output { Text, Png, Bmp, Font, Bin, Sets, Colors, View };

struct OutputKind {
    Output output;
    int textFormat = -1;
};

const std::map<std::string, OutputKind> OutputKinds = {
    {"asm-dec", {Output::Text, 0}},    {"asm-hex", {Output::Text, 1}}, {"action-dec", {Output::Text, 2}},
    {"action-hex", {Output::Text, 3}}, {"basic", {Output::Text, 4}},   {"madpascal", {Output::Text, 5}},
    {"png", {Output::Png}},            {"bmp", {Output::Bmp}},         {"fnt", {Output::Font}},
    {"bin", {Output::Bin}},            {"sets", {Output::Sets}},       {"col", {Output::Colors}},
    {"ved", {Output::View}},
};

const std::map<std::string, Input> InputKinds = {
    {"fnt", Input::Font}, {"proj", Input::Project}, {"ved", Input::View}, {"png", Input::Png}, {"bmp", Input::Bmp},
};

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
                if (!OutputKinds.count(*v)) return usage("unknown format '" + *v + "'");
                o.format = *v;
            } else if (arg == "--input-format") {
                if (!InputKinds.count(*v)) return usage("unknown input format '" + *v + "'");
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
    std::string error;
    if (!readFileHead(path, maxBytes, bytes, error)) return Failure{ConvertFailed, path + ": " + error};
    return std::nullopt;
}

std::optional<Failure> readColors(const std::string& path, ColorRegisters& colors) {
    Bytes bytes;
    if (auto f = readInput(path, ProjectFileSize, bytes)) return f;
    if (applyColorFile(colors, bytes) == ReadResult::Applied) return std::nullopt;
    Workspace project;
    if (applyProjectFile(project, bytes) == ReadResult::Applied) {
        colors = project.colors;
        return std::nullopt;
    }
    return Failure{ConvertFailed, path + ": neither a colour file nor a project"};
}

std::optional<Failure> convert(const Options& o, Bytes& result) {
    // What to read and what to write.
    const std::string inExt = o.inputFormat ? *o.inputFormat : extensionOf(o.input);
    const auto in = InputKinds.find(inExt);
    if (in == InputKinds.end())
        return usage("cannot tell what " + o.input + " is: give --input-format fnt, proj, ved, png or bmp");
    std::optional<OutputKind> out;
    if (o.format) {
        out = OutputKinds.at(*o.format);
    } else {
        const std::string outExt = o.output == "-" ? std::string() : extensionOf(o.output);
        const auto k = OutputKinds.find(outExt);
        if (k == OutputKinds.end() || k->second.output == Output::Text)
            return usage("cannot tell what to write to " + o.output + ": give --format");
        out = k->second;
    }
    const Input input = in->second;
    const bool fontInput = input == Input::Font || input == Input::Project || input == Input::Png || input == Input::Bmp;
    switch (out->output) {
        case Output::Text:
        case Output::Png:
        case Output::Bmp:
        case Output::Font:
            if (!fontInput) return usage("a screen holds no font: it converts to bin or ved");
            break;
        case Output::Bin:
            if (input != Input::View && input != Input::Project) return usage("bin comes from a screen or a project");
            break;
        case Output::Sets:
        case Output::Colors:
            if (input != Input::Project) return usage("sets and col come from a project");
            break;
        case Output::View:
            if (input != Input::View && input != Input::Project) return usage("ved comes from a screen or a project");
            break;
    }
    if (o.from.has_value() != o.to.has_value()) return usage("--from and --to go together");
    if (o.from && (out->output != Output::Font || *o.to < *o.from))
        return usage("--from and --to give a range FROM <= TO of a fnt output");
    if (o.region && out->output != Output::Bin) return usage("--region belongs to a bin output");
    if (!o.font.empty() && input != Input::View) return usage("--font belongs to a screen input");

    // The document, as the editor would hold it after opening the input.
    Workspace ws;
    initStartupWorkspace(ws);
    ws.multicolour = o.multicolour;
    Bytes bytes;
    switch (input) {
        case Input::Font:
            if (auto f = readInput(o.input, FontFileSize, bytes)) return f;
            applyFontFile(ws, bytes);
            break;
        case Input::Project:
            if (auto f = readInput(o.input, ProjectFileSize, bytes)) return f;
            if (applyProjectFile(ws, bytes) == ReadResult::WrongMagic)
                return Failure{ConvertFailed, o.input + ": not a project (no FPRJ at its start)"};
            ws.currentSlot = o.slot;
            break;
        case Input::View:
            if (auto f = readInput(o.input, ViewFileSize, bytes)) return f;
            if (applyViewFile(ws, bytes) == ReadResult::WrongMagic)
                return Failure{ConvertFailed, o.input + ": not a View Editor screen (no VEDT at its start)"};
            if (!o.font.empty()) {
                Bytes font;
                if (auto f = readInput(o.font, FontFileSize, font)) return f;
                applyFontFile(ws, font);
            }
            break;
        case Input::Png:
        case Input::Bmp:
            break;  // read below, once the colours are known
    }
    if (!o.colors.empty())
        if (auto f = readColors(o.colors, ws.colors)) return f;
    if (input == Input::Png || input == Input::Bmp) {
        if (auto f = readInput(o.input, MaxPictureFile, bytes)) return f;
        RgbImage picture;
        std::string error;
        const bool decoded = input == Input::Png ? decodePng(bytes.data(), bytes.size(), picture, &error)
                                                 : decodeBmp(bytes.data(), bytes.size(), picture, &error);
        if (!decoded) return Failure{ConvertFailed, o.input + ": " + error};
        PackedFont font{};
        if (!importFontPicture(picture, ws.colors, o.multicolour, font, error))
            return Failure{ConvertFailed, o.input + ": " + error};
        ws.fontBuffer = font;
        unpackFont(ws, ws.currentSlot);
    }

    switch (out->output) {
        case Output::Text: result = textFileBytes(buildExportText(ws, out->textFormat)); break;
        case Output::Png: {
            std::string error;
            if (!encodePng(fontImage(ws, o.scale - 1), result, &error))
                return Failure{ConvertFailed, o.output + ": " + error};
            break;
        }
        case Output::Bmp: result = encodeBmp(fontImage(ws, o.scale - 1)); break;
        case Output::Font: result = o.from ? fontRangeBytes(ws, *o.from, *o.to) : fontFileBytes(ws); break;
        case Output::Bin:
            ws.exportRegion = o.region.value_or(ExportRegion{});
            result = viewBinaryBytes(ws);
            break;
        case Output::Sets: result = setsFileBytes(ws); break;
        case Output::Colors: result = colorFileBytes(ws.colors); break;
        case Output::View: result = viewFileBytes(ws); break;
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
        std::string error;
        if (o.output == "-") {
            out.write(reinterpret_cast<const char*>(result.data()), static_cast<std::streamsize>(result.size()));
            out.flush();
            if (!out) failure = Failure{ConvertFailed, "cannot write to standard output"};
        } else if (!writeFileAtomic(o.output, result, error)) {
            failure = Failure{ConvertFailed, o.output + ": " + error};
        }
    }
    if (!failure) return ConvertOk;
    err << Program << ": " << failure->message << "\n";
    if (failure->code == ConvertUsage) err << "Try '" << Program << " --help'.\n";
    return failure->code;
}

}  // namespace pw
