/*
 * The command-line front of the converter. runConvert parses the arguments into Options with
 * getopt_long and then takes one of three paths: a plain conversion, a --screen import, or
 * --stats/--compact. Each path checks the request first, reads INPUT, and hands it, with font and
 * colours files read only on demand, to the conversion core. Each path only fills a byte result, a
 * usage table or a report line. runConvert alone writes these, so nothing reaches OUTPUT unless
 * the whole path succeeded. Failures carry an exit code, a file name and a reason, and are printed
 * as one escaped line on the error stream.
 */
#include "convert/convert_cli.h"

#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>

#include "assets/licence.h"
#include "conversion/conversion.h"
#include "conversion/screen_conversion.h"
#include "conversion/usage_conversion.h"
#include "conversion/screen_picture.h"
#include "formats/file_kinds.h"
#include "formats/file_names.h"
#include "formats/font_file.h"
#include "formats/image_export.h"
#include "formats/project_file.h"
#include "version.h"

namespace pw {

namespace {

// The name that parse places as argv[0] and that begins every message on the error stream.
const char* const Program = "pixelwick-convert";
// What displayName shows for the path "-", in messages and as the input's name given to the core.
const char* const StandardInput = "standard input";

// The help, around the list of the kinds the converter reads.
const char* const HelpHead = R"(Usage: pixelwick-convert [OPTION]... INPUT OUTPUT
  or:  pixelwick-convert [OPTION]... -o OUTPUT INPUT
  or:  pixelwick-convert --screen [OPTION]... PICTURE OUTPUT.proj
  or:  pixelwick-convert --stats [-s N] INPUT
  or:  pixelwick-convert --compact [-s N] INPUT.proj OUTPUT.proj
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
    fastbasic             ca65 and cc65, C, MADS or FastBasic, LF lines; a
                          screen whose rows use several fonts adds the
                          array NAME_fonts: each row's slot
  codes                   a screen region's codes, one byte a cell (empty: 0)
  xex                     an Atari program showing the screen (or the font)
                          in its fonts and colours; rows in several fonts
                          switch by display-list interrupts
  png, bmp                a picture of the font
  fnt                     the font's 1024 bytes (or a range of characters)
  bin                     the glyph bytes of a screen region's characters
  sets, col, ved          a project's sets, colours or screen

--screen reads a picture of a screen (PNG or BMP) into a project: cells of
8 x 8 Atari pixels (at --scale) become the characters of a font in --slot and
the codes of its map; identical cells share a character, the blank cell gets
code 0; when there are more distinct cells than 128 (or than the blank codes
of --font), the nearest cells are merged and a line on standard error says
how far the project's screen is from the picture. --fonts N lets the picture
take up to N fonts, one for each band of rows, as few as hold it.

--stats prints what slot N (-s, default 1) of a project, of a screen (.ved,
its font given with --font, every row drawn with it) or of a font alone is
used for: a header line, then for each code 0..127 its map cells, its set
cells (sets count for the slot given, the current one) and the lowest used
code with the same eight bytes ("same_as", - for none), tab-separated, then
a summary line "# slot N: U used, D duplicates, F unused".
--compact rewrites a project: each duplicate's map cells drawn with slot N
and its set cells take its same_as code, and the duplicate is blanked; the
screen and the sets draw as before. A line on standard error says how many
codes merged and cells were rewritten.

Options:
  -f, --format=KIND        what to write, as listed above
  -i, --input-format=KIND  )";
// When -h is given, HelpHead and HelpTail are joined around kindKeys(ConvertFrom), so the -i line
// lists the kinds the converter reads.
const char* const HelpTail = R"(, when INPUT does not say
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
      --name=LABEL         the label or array of ca65, c, mads, fastbasic:
                           a letter or _, then letters, digits and _, at
                           most 64 characters, no word of the language
                           (default: OUTPUT's name, font on standard output)
      --dec                decimal numbers in those (default hexadecimal)
      --segment=NAME       the ca65 segment (default RODATA): a letter or _,
                           then letters, digits and _, at most 64 characters
      --lf                 the editor's text formats end lines with LF
                           (default CR LF, as the editor writes them)
      --screen             read a picture of a screen into a project
      --nearest-colour     with --screen: each pixel takes the nearest of the
                           mode's colours (or --nearest-color)
      --exact              with --screen: refuse a picture with more distinct
                           cells than free codes instead of merging cells
      --stats              print the usage of a slot's characters
      --compact            merge the duplicate characters of a project's slot
      --fonts=N            with --screen: up to N = 1..10 fonts (default 1)
                           in the slots --slot .. --slot + N - 1, one for
                           each band of rows, as few as hold the picture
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
  pixelwick-convert --stats -s 2 game.proj > usage.tsv
  pixelwick-convert --compact game.proj compact.proj
  pixelwick-convert --screen --fonts 3 --scale 2 title.png title.proj

Exit status: 0 done, 1 an input refused or a file not read or written
(or this help or the version not written: "write error"), 2 a usage error.
)";

// The version and licence lines are joined at compile time by adjacent literal concatenation, so
// PIXELWICK_VERSION and PIXELWICK_LICENCE_LINES must expand to string literals.
const char* const VersionText = "pixelwick-convert " PIXELWICK_VERSION "\n" PIXELWICK_LICENCE_LINES;

// A conversion that did not happen: the exit code, the file it concerns
// (none for a usage error) and why.
struct Failure {
    // The process's exit status: ConvertUsage or ConvertFailed.
    int code;
    // Empty for a usage error, in which case runConvert prints the reason without a "name: "
    // prefix.
    std::string name;
    std::string reason;
};

Failure usage(std::string reason) { return {ConvertUsage, {}, std::move(reason)}; }
Failure failed(std::string name, std::string reason) { return {ConvertFailed, std::move(name), std::move(reason)}; }
// Turns the core's Refused into a Failure: an empty Refused means success, and a usage refusal
// drops its file name.
std::optional<Failure> asFailure(const Refused& refused) {
    if (!refused) return std::nullopt;
    return refused->usage ? usage(refused->reason) : failed(refused->name, refused->reason);
}

// A whole number in min..max, written in decimal digits only.
std::optional<int> number(const std::string& text, int min, int max) {
    // The six-digit cap keeps std::stoi within int (at most 999999), and the digit test refuses an
    // empty text, signs, spaces and trailing letters, which stoi would otherwise throw on or
    // accept. For example, "07" gives 7, while "-1", "+3" and "1e3" give nothing.
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), ::isdigit)) return std::nullopt;
    const int v = std::stoi(text);
    if (v < min || v > max) return std::nullopt;
    return v;
}

// The command line: the request to the core and the files it reads.
struct Options {
    // Everything the core reads from the command line; output, slot, font and the formatting
    // options go in here.
    ConvertRequest request;
    std::string input;
    // An empty string means the option was not given. "-" names standard input, as for INPUT.
    std::string colors, font;
    std::optional<std::string> inputFormat;
    bool screen = false;
    // Empty unless one of the two was given; parse refuses the two together.
    std::optional<UsageAction> usage;  // --stats or --compact
};

// Options without a short form.
enum : int {
    // The values start at 256, above any char, so they cannot clash with the short-option letters
    // that getopt_long also returns.
    OptScale = 256, OptMulticolour, OptColors, OptFrom, OptTo, OptRegion, OptFont, OptLf, OptName, OptDec, OptSegment,
    OptScreen, OptNearest, OptExact, OptStats, OptCompact, OptFonts
};

// Both spellings of multicolour, colours and nearest-colour map to one value each. The all-null
// entry ends the table, as getopt_long requires.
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
    {"stats", no_argument, nullptr, OptStats},
    {"compact", no_argument, nullptr, OptCompact},
    {"fonts", required_argument, nullptr, OptFonts},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// X,Y,W,H of cells: the region must lie inside the 60 x 40 map and hold a cell.
std::optional<ExportRegion> region(const std::string& text) {
    // The first three parts must each end at a comma and the fourth must have none, so "1,2,3" and
    // "1,2,3,4,5" are both refused.
    int parts[4];
    std::size_t start = 0;
    for (int k = 0; k < 4; ++k) {
        const std::size_t comma = text.find(',', start);
        if ((k < 3) == (comma == std::string::npos)) return std::nullopt;
        // Every part is bounded by ViewWidth here, and the height bound is checked after the
        // split. For example, 0,0,40,24 passes, while 30,0,31,1 fails because 30 + 31 > 60.
        const auto n = number(text.substr(start, k < 3 ? comma - start : std::string::npos), 0, ViewWidth);
        if (!n) return std::nullopt;
        parts[k] = *n;
        start = comma + 1;
    }
    const ExportRegion r{parts[0], parts[1], parts[2], parts[3]};
    // W and H of 0 are refused, so a region always holds at least one cell.
    if (r.width < 1 || r.height < 1 || r.x + r.width > ViewWidth || r.y + r.height > ViewHeight) return std::nullopt;
    return r;
}

// Parses the arguments with getopt_long; help and version give the answer to
// print. Returns what to do, or why the command line is wrong (the option
// parser has already said so for an unknown or ambiguous option).
std::optional<Failure> parse(const std::vector<std::string>& args, Options& o, std::string& answer) {
    // getopt_long needs a C argv whose first entry is the program name. words owns the strings and
    // argv points into them, so words must outlive the loop and the operand copy after it.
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
        // optarg is null for options without an argument; v is then empty and unused.
        const std::string v = optarg ? optarg : "";
        switch (c) {
            // Help and version end parsing at once, ignoring every later argument. A non-empty
            // answer tells runConvert to print it and exit.
            case 'h': answer = HelpHead + kindKeys(ConvertFrom) + HelpTail; return std::nullopt;
            case 'V': answer = VersionText; return std::nullopt;
            case 'f': o.request.format = v; break;  // the conversion's checks tell an unknown one
            case 'i':
                // An unknown -i kind is refused here, listing the kinds that are known.
                if (!inputKind(v)) return usage("unknown input format '" + v + "' (" + kindKeys(ConvertFrom) + ")");
                o.inputFormat = v;
                break;
            // A repeated value option overwrites the earlier one, so the last one wins.
            case 'o': output = v; break;
            case 's':
                if (const auto n = number(v, 1, SlotCount)) o.request.slot = *n;
                else return usage("--slot takes a slot 1..10, not '" + v + "'");
                break;
            case OptScale:
                if (const auto n = number(v, 1, ImageScaleCount)) o.request.scale = *n;
                else return usage("--scale takes 1..4, not '" + v + "'");
                break;
            case OptMulticolour: o.request.multicolour = true; break;
            case OptColors: o.colors = v; break;
            case OptFont: o.font = v; break;
            case OptLf: o.request.lineEnd = LineEnd::Lf; break;
            case OptName: o.request.name = v; break;
            case OptDec: o.request.decimal = true; break;
            case OptScreen: o.screen = true; break;
            case OptNearest: o.request.nearestColour = true; break;
            case OptExact: o.request.exact = true; break;
            case OptStats:
            case OptCompact: {
                const UsageAction action = c == OptStats ? UsageAction::Stats : UsageAction::Compact;
                // Repeating the same action is allowed; mixing --stats and --compact is a usage
                // error.
                if (o.usage && *o.usage != action) return usage("--stats and --compact go one at a time");
                o.usage = action;
                break;
            }
            case OptFonts:
                if (const auto n = number(v, 1, SlotCount)) o.request.fonts = *n;
                else return usage("--fonts takes 1..10 fonts, not '" + v + "'");
                break;
            case OptSegment: o.request.segment = v; break;  // the conversion's checks tell the rule
            case OptFrom:
            case OptTo: {
                const auto n = number(v, 0, GlyphCount - 1);
                const std::string name = c == OptFrom ? "--from" : "--to";
                if (!n) return usage(name + " takes a character code 0..127, not '" + v + "'");
                (c == OptFrom ? o.request.from : o.request.to) = *n;
                break;
            }
            case OptRegion:
                // The parsed region is stored first; an empty result means the text was refused.
                o.request.region = region(v);
                if (!o.request.region)
                    return usage("--region takes X,Y,W,H of a region inside the 60 x 40 screen (W and H at least "
                                 "1, X + W <= 60, Y + H <= 40), not '" + v + "'");
                break;
            default: return usage("");  // getopt_long has named the option
        }
    }
    // getopt_long has moved the operands behind the options, in their order.
    std::vector<std::string> files(argv.begin() + optind, argv.end() - 1);
    // --screen builds a project from a picture, which neither usage action takes, so the
    // combination is refused before operands are counted.
    if (o.usage && o.screen) return usage("--screen goes with neither --stats nor --compact");
    if (o.usage == UsageAction::Stats) {
        // The table goes to standard output; there is no OUTPUT.
        if (output || files.size() != 1) return usage("--stats takes one INPUT and no OUTPUT");
        o.input = files[0];
        // request.font only records that --font was given. The path itself stays in Options and is
        // read through the sources.
        o.request.font = !o.font.empty();
        return std::nullopt;
    }
    // -o OUTPUT is appended after the operands, so with -o exactly one operand must remain; "a b
    // -o c" gives three and is refused.
    if (output) files.push_back(*output);
    if (files.size() != 2)
        return usage(output ? "give one INPUT with -o OUTPUT" : "give one INPUT and one OUTPUT (or -o OUTPUT)");
    o.input = files[0];
    o.request.output = files[1];
    o.request.font = !o.font.empty();
    return std::nullopt;
}

// ": REASON" of a failed write, from the error the system set; nothing when it set none.
std::string reasonOf(int code) { return code ? std::string(": ") + std::strerror(code) : std::string(); }

// Only the exact path "-" is shown as standard input; any other path is shown as written.
std::string displayName(const std::string& path) { return path == "-" ? StandardInput : path; }

// Reads an input as the editor would, at most what its kind can use; an
// empty input is refused (nothing would come of it but a blank document).
std::optional<Failure> readInput(const std::string& path, std::size_t maxBytes, Bytes& bytes) {
    // "-" reads the process's standard input descriptor; any other path is read as a file, both
    // capped at maxBytes.
    const Outcome read = path == "-" ? readStreamHead(STDIN_FILENO, maxBytes, bytes) : readFileHead(path, maxBytes, bytes);
    if (!read) return failed(displayName(path), read.reason());
    if (bytes.empty()) return failed(displayName(path), "the file is empty");
    return std::nullopt;
}

// INPUT's kind and bytes: by --input-format, else its extension, else its magic.
std::optional<Failure> readMainInput(const Options& o, const FileKind*& kind, Bytes& bytes) {
    // The kind is decided in this order: --input-format, then the name alone with no bytes, then
    // the content. A kind named by the extension that the converter cannot read is ignored, so the
    // content decides.
    kind = o.inputFormat ? inputKind(*o.inputFormat) : nullptr;
    if (!kind && o.input != "-") {
        const FileKind* named = identifyFile(o.input, {});  // by its name alone
        if (named && readable(*named)) kind = named;
    }
    // A kind known before reading limits the read to its own maxBytes.
    if (kind) return readInput(o.input, kind->maxBytes, bytes);
    // The kind comes from the first bytes: the whole input is read first.
    if (auto f = readInput(o.input, largestInput(), bytes)) return f;
    kind = identifyFile(o.input == "-" ? std::string() : o.input, bytes);
    if (!kind || !readable(*kind))
        return usage("cannot tell what " + displayName(o.input) +
                     " is: give --input-format " + kindKeys(ConvertFrom));
    // The bytes are cut to what the identified kind uses, as if it had been known before reading.
    if (bytes.size() > kind->maxBytes) bytes.resize(kind->maxBytes);
    return std::nullopt;
}

// OUTPUT must not be one of the files the conversion reads.
std::optional<Failure> refuseSameFile(const Options& o) {
    const std::string& output = o.request.output;
    const std::pair<const std::string*, const char*> inputs[] = {
        {&o.input, "the input"}, {&o.colors, "the colours file"}, {&o.font, "the font"}};
    for (const auto& [path, what] : inputs) {
        // Options not given are empty and are skipped, and standard input is never compared.
        if (path->empty() || *path == "-") continue;
        // When OUTPUT is "-", each input is compared with the file open on standard output, so a
        // redirect of standard output onto an input is caught.
        const bool same = output == "-" ? sameFile(*path, STDOUT_FILENO) : sameFile(*path, output);
        if (same)
            return failed(output == "-" ? "standard output" : output,
                          "is the same file as " + std::string(what) + " " + *path);
    }
    return std::nullopt;
}

// What the core reads besides INPUT: the font and colours files, read when
// the conversion comes to them.
void addSources(const Options& o, ConvertSources& sources) {
    // Each closure copies its path and size, so it stays valid without o. It turns a Failure back
    // into the core's Refusal, keeping whether it is a usage error.
    const auto reader = [](const std::string& path, std::size_t maxBytes) {
        return [path, maxBytes](Bytes& bytes) -> Refused {
            if (auto f = readInput(path, maxBytes, bytes)) return Refusal{f->code == ConvertUsage, f->name, f->reason};
            return std::nullopt;
        };
    };
    sources.inputName = displayName(o.input);
    if (!o.font.empty()) {
        sources.readFont = reader(o.font, FontFileSize);
        sources.fontName = displayName(o.font);
    }
    if (!o.colors.empty()) {
        // The colours may come from a .col or a .proj, so they are read up to ProjectFileSize.
        sources.readColours = reader(o.colors, ProjectFileSize);
        sources.coloursName = o.colors;
    }
}

std::optional<Failure> convertFile(const Options& o, Bytes& result) {
    // INPUT's kind when --input-format or its name tells it: an output the
    // request cannot name is refused with what that input converts to.
    const FileKind* named = o.inputFormat ? inputKind(*o.inputFormat) : o.input == "-" ? nullptr : identifyFile(o.input, {});
    if (named && !readable(*named)) named = nullptr;
    OutputKind out;
    // The request is checked before any file is touched, so a bad -f or option mix fails without
    // reading INPUT.
    if (auto f = asFailure(checkRequest(o.request, out, named))) return f;
    // The same-file check also runs before reading, so an output that would overwrite an input is
    // refused first.
    if (auto f = refuseSameFile(o)) return f;
    ConvertSources sources;
    if (auto f = readMainInput(o, sources.kind, sources.input)) return f;
    // This checks again against the kind actually read, which can differ from named when the
    // content decided it.
    if (auto f = asFailure(checkInput(o.request, out, *sources.kind))) return f;
    addSources(o, sources);
    return asFailure(convertDocument(o.request, out, sources, result));
}

// --screen: a picture of a screen into a project, with the line that says
// how far the project is from the picture when it is not the same.
std::optional<Failure> convertScreenFile(const Options& o, Bytes& result, std::string& report) {
    // This follows the same order as convertFile: request, same file, read, then the input kind.
    if (auto f = asFailure(checkScreenRequest(o.request))) return f;
    if (auto f = refuseSameFile(o)) return f;
    ConvertSources sources;
    if (auto f = readMainInput(o, sources.kind, sources.input)) return f;
    if (auto f = asFailure(checkScreenInput(*sources.kind))) return f;
    addSources(o, sources);
    // The picture becomes a workspace, and that workspace is always serialised as a project,
    // whatever OUTPUT's extension.
    Workspace ws;
    ScreenImportReport r;
    std::string fontsNote;
    if (auto f = asFailure(importScreenDocument(o.request, sources, ws, r, &fontsNote))) return f;
    result = projectFileBytes(ws);

    // When screenReportLine has nothing to say, report stays empty and runConvert prints no line
    // to the error stream.
    if (const std::string line = screenReportLine(r, o.request.nearestColour, fontsNote); !line.empty())
        report = displayName(o.input) + ": " + line;
    return std::nullopt;
}

// --stats and --compact: what a slot's characters are used for, and the
// project with its duplicates merged and the line that says what changed.
std::optional<Failure> usageFile(const Options& o, Bytes& result, std::string& table, std::string& report) {
    // usageFile is only called when o.usage is set.
    const UsageAction action = *o.usage;
    if (auto f = asFailure(checkUsageRequest(o.request, action, !o.colors.empty()))) return f;
    // Only Compact writes a file, so only Compact is checked against its inputs; Stats prints to
    // standard output.
    if (action == UsageAction::Compact)
        if (auto f = refuseSameFile(o)) return f;
    ConvertSources sources;
    if (auto f = readMainInput(o, sources.kind, sources.input)) return f;
    if (auto f = asFailure(checkUsageInput(o.request, action, *sources.kind))) return f;
    addSources(o, sources);
    // Stats returns here and leaves result empty; runConvert prints table instead.
    if (action == UsageAction::Stats) return asFailure(usageStatistics(o.request, sources, table));
    CompactCounts counts;
    if (auto f = asFailure(compactProject(o.request, sources, result, counts))) return f;
    report = compactReport(counts);
    return std::nullopt;
}

}  // namespace

int runConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    std::string answer;
    // A parse failure is kept, but answer is looked at first, because help and version return from
    // parse before any failure.
    std::optional<Failure> failure = parse(args, o, answer);
    if (!answer.empty()) {
        // Help or version text that does not reach its reader is a failure, as
        // for every GNU tool: a full disk or a closed standard output.
        errno = 0;
        // errno is cleared so that reasonOf reports only an error this write set; when none was
        // set, the message has no reason part.
        out << answer;
        out.flush();
        if (out) return ConvertOk;
        const int code = errno;
        err << Program << ": write error" << reasonOf(code) << "\n";
        return ConvertFailed;
    }
    Bytes result;
    std::string report;
    std::string table;
    if (!failure) {
        // The usage actions take precedence; otherwise --screen picks the picture import over the
        // plain conversion.
        if (o.usage) failure = usageFile(o, result, table, report);
        else failure = o.screen ? convertScreenFile(o, result, report) : convertFile(o, result);
    }
    // Stats is the only path with no OUTPUT, and its table goes to out.
    if (!failure && o.usage == UsageAction::Stats) {
        out << table;
        out.flush();
        if (!out) failure = failed("standard output", "cannot be written");
    } else if (!failure) {
        // "-" sends the raw result bytes to out; any other OUTPUT goes through writeFileAtomic,
        // whose own reason is reported on failure.
        if (o.request.output == "-") {
            // errno is cleared for the same reason as above, so the message carries only this
            // write's error.
            errno = 0;
            out.write(reinterpret_cast<const char*>(result.data()), static_cast<std::streamsize>(result.size()));
            out.flush();
            if (!out) failure = failed("standard output", "cannot be written" + reasonOf(errno));
        } else if (const Outcome written = writeFileAtomic(o.request.output, result); !written) {
            failure = failed(o.request.output, written.reason());
        }
    }
    if (!failure) {
        // The report goes to the error stream so it never mixes with data written to standard
        // output, and printableName keeps it on one line.
        if (!report.empty()) err << Program << ": " << printableName(report) << "\n";
        return ConvertOk;
    }
    // A failure with an empty reason comes from getopt_long, which has already printed its
    // message; only the help hint follows.
    if (!failure->reason.empty())
        // One line whatever the names hold: a newline or an escape in a file
        // name or an option's value is shown escaped.
        err << Program << ": " << printableName((failure->name.empty() ? "" : failure->name + ": ") + failure->reason)
            << "\n";
    if (failure->code == ConvertUsage) err << "Try '" << Program << " --help' for more information.\n";
    // The Failure's code becomes the exit status: ConvertFailed, or ConvertUsage after the help
    // hint.
    return failure->code;
}

}  // namespace pw
