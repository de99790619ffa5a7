/*
 * Carries out a command-line conversion: convert checks the request's flags against the output
 * kind, then against the input kind, and only then builds a workspace and produces the result
 * bytes. Each check returns a Refused, either a usage refusal or one naming a file, and the first
 * refusal ends the run. convertDocument fills a Workspace as the editor would hold it after
 * opening the input (a given document, a file read by its kind, or a picture imported as a font),
 * applies extra colour and font sources, then picks toolchain text, raw codes, an Atari program or
 * the file kind's own writer. Screen regions reach the outputs through regionCodes, regionText and
 * regionXexScreen.
 */
#include "conversion/conversion.h"

#include <algorithm>
#include <cctype>

#include "atari/xex_screen.h"
#include "formats/color_file.h"
#include "formats/file_names.h"
#include "formats/font_file.h"
#include "formats/image_export.h"
#include "imports/picture_import.h"
#include "formats/project_file.h"
#include "model/packed_font.h"
#include "view_editor/view_export.h"
#include "view_editor/view_map.h"

namespace pw {

// A usage refusal carries no file name; its first field marks it as usage rather than a file's
// fault.
Refusal usageRefusal(std::string reason) { return {true, {}, std::move(reason)}; }
Refusal fileRefusal(std::string name, std::string reason) { return {false, std::move(name), std::move(reason)}; }

bool readable(const FileKind& k) { return k.has(ConvertFrom); }

bool writable(const FileKind& k) { return k.has(ConvertTo); }

const FileKind* inputKind(std::string_view key) {
    const FileKind* k = findFileKind(key);
    return k && readable(*k) ? k : nullptr;
}

// The largest maxBytes among the readable kinds, 0 when none is readable.
std::size_t largestInput() {
    std::size_t most = 0;
    for (const FileKind& k : fileKinds())
        if (readable(k)) most = std::max(most, k.maxBytes);
    return most;
}

namespace {

const char* const CodesKey = "codes";
const char* const DefaultSegment = "RODATA";

// What the converter writes besides the editor's own formats: a toolchain's
// source text, a screen's raw codes, an Atari program.
bool toolchainText(const OutputKind& out) { return out.text && out.text->language != Language::None; }
bool xexOutput(const OutputKind& out) { return out.file && out.file->id == FileKindId::Xex; }
// Text and codes outputs have no file kind and count as Text; every other output goes by its file
// kind's id.
FileKindId outputId(const OutputKind& out) { return out.text || out.codes ? FileKindId::Text : out.file->id; }

bool screenKind(const FileKind& in) { return in.id == FileKindId::View || in.id == FileKindId::Project; }
// A kind with a decoder counts as a font input, because its pictures are imported as fonts.
bool fontKind(const FileKind& in) {
    return in.id == FileKindId::Font || in.id == FileKindId::Project || in.decode != nullptr;
}

// A file's name without its folder and its extension.
std::string stemOf(const std::string& path) {
    const std::string name = fileNamePart(path);
    const std::size_t dot = name.find_last_of('.');
    // A name starting with its only dot, such as ".fnt", is kept whole instead of giving an empty
    // stem; "dir/font.v2.fnt" gives "font.v2".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// A screen's region as the Atari shows one: the top-left 40 x 24 cells by
// default, the editor's 4 x 4 for the glyph bytes.
ExportRegion regionOf(const ConvertRequest& request, const OutputKind& out) {
    // A given --region always wins; only when none is given does Glyphs output take ExportRegion{}
    // and every other output the 40 x 24 corner.
    return request.region.value_or(outputId(out) == FileKindId::Glyphs ? ExportRegion{}
                                                                       : ExportRegion{0, 0, XexMaxColumns, XexMaxRows});
}

}  // namespace

Refused applyDocument(const std::string& name, const FileKind& kind, const Bytes& bytes, Workspace& ws) {
    // kind.read fills ws; a wrong-magic outcome gets a message naming the kind and its magic, any
    // other failure passes on its own reason.
    const Outcome applied = kind.read(ws, bytes);
    if (applied.isWrongMagic())
        return fileRefusal(name, "not a " + std::string(kind.name) + " (no " + magicText(kind) + " at its start)");
    if (!applied) return fileRefusal(name, applied.reason());
    return std::nullopt;
}

std::optional<OutputKind> outputKind(std::string_view key) {
    // Text formats are tried first, then writable file kinds, then the codes key, so a key shared
    // by a text format and a file kind means the text format.
    if (const TextFormat* t = findTextFormat(key)) return OutputKind{t, nullptr};
    if (const FileKind* k = findFileKind(key); k && writable(*k)) return OutputKind{nullptr, k};
    if (key == CodesKey) return OutputKind{nullptr, nullptr, true};
    return std::nullopt;
}

const char* const SegmentRule = "a letter or _, then letters, digits and _, at most 64 characters";

bool isSegmentName(std::string_view name) {
    // ca65 takes a segment name only as it takes an identifier; 64 characters
    // stay well inside what it reads.
    if (name.empty() || name.size() > 64) return false;
    // The characters reach isalpha and isalnum as unsigned char, so bytes above 127 never become
    // negative arguments.
    if (!(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

std::string labelRule(const TextFormat& format) {
    const std::string names = "a letter or _, then letters, digits and _, at most " + std::to_string(MaxNameLength) +
                              " characters";
    switch (format.language) {
        case Language::Ca65: return "a ca65 label is " + names + ", not a 6502 mnemonic nor A, X, Y or S";
        case Language::C:
            return "a C name is " + names +
                   ", not a keyword of C or cc65 (int, fastcall, ...) nor main, and not __ or _ and a capital at its "
                   "start";
        case Language::Mads: return "a MADS label is " + names + ", not a 6502 mnemonic nor a MADS directive";
        case Language::FastBasic: return "a FastBasic array is " + names + ", not a word of FastBasic";
        case Language::None: break;
    }
    // Language::None gets the bare name rule without any reserved words.
    return names;
}

// Gathers every output as a candidate (each text format, each writable file kind, then codes) and
// keeps the keys checkInput accepts for this input.
std::vector<std::string> outputKeys(const FileKind& input) {
    std::vector<OutputKind> outputs;
    for (const TextFormat& t : textFormats()) outputs.push_back(OutputKind{&t, nullptr});
    for (const FileKind& k : fileKinds())
        if (writable(k)) outputs.push_back(OutputKind{nullptr, &k});
    outputs.push_back(OutputKind{nullptr, nullptr, true});
    std::vector<std::string> keys;
    // A default request, so only the pairing of input and output kinds decides, never a flag.
    const ConvertRequest plain;
    for (const OutputKind& out : outputs)
        if (!checkInput(plain, out, input)) keys.push_back(out.text ? out.text->key : out.file ? out.file->key : CodesKey);
    return keys;
}

namespace {

// The fonts that draw the region's rows, each slot once in the order the rows
// first use it, and for each row of the program's screen the font it takes.
void regionFonts(const Workspace& ws, const ExportRegion& region, XexScreen& screen) {
    const RegionSpan span = regionSpan(region);
    std::vector<int> slots;
    screen.fonts.clear();
    // Rows beyond the region keep font index 0.
    screen.rowFonts.fill(0);
    // Stops after XexMaxRows rows of the region even when the span is taller.
    for (int y = span.top; y < span.bottom && y - span.top < XexMaxRows; ++y) {
        const int slot = ws.view.rowSlot(y, ws.currentSlot);
        auto at = std::find(slots.begin(), slots.end(), slot);
        // The first use of a slot appends it and its packed font, so slots and fonts stay index
        // for index: row slots 2, 2, 0 give fonts for slots 2 and 0 and row fonts 0, 0, 1.
        if (at == slots.end()) {
            at = slots.insert(slots.end(), slot);
            screen.fonts.push_back(packedFont(ws, slot));
        }
        screen.rowFonts[static_cast<std::size_t>(y - span.top)] = static_cast<std::uint8_t>(at - slots.begin());
    }
    // A region with no rows still gets the current slot's font, so the program always has at least
    // one font.
    if (screen.fonts.empty()) screen.fonts = {packedFont(ws, ws.currentSlot)};
}

}  // namespace

std::vector<std::uint8_t> regionRowSlots(const Workspace& ws, const ExportRegion& region) {
    const RegionSpan span = regionSpan(region);
    std::vector<std::uint8_t> slots;
    // One slot for each row of the span, top to bottom.
    for (int y = span.top; y < span.bottom; ++y) slots.push_back(static_cast<std::uint8_t>(ws.view.rowSlot(y, ws.currentSlot)));
    return slots;
}

XexScreen regionXexScreen(const Workspace& ws, const ExportRegion& region, bool multicolour) {
    XexScreen screen;
    screen.codes = regionCodes(ws, region);
    screen.columns = region.width;
    screen.rows = region.height;
    screen.registers = atariColorBytes(ws.colors);
    screen.multicolour = multicolour;
    regionFonts(ws, region, screen);
    return screen;
}

std::vector<std::string> regionText(const Workspace& ws, const ExportRegion& region, const TextFormat& format,
                                    const TextOptions& options) {
    std::vector<std::string> lines = buildText(format, regionCodes(ws, region), region.width, options);
    // Rows drawn with several fonts: the slot of each row follows the codes.
    const std::vector<std::uint8_t> slots = regionRowSlots(ws, region);
    // A second table, named with "_fonts", is written only when rows differ in slot; a region
    // drawn with one font writes its codes alone.
    if (std::any_of(slots.begin(), slots.end(), [&](std::uint8_t s) { return s != slots.front(); })) {
        TextOptions fonts = options;
        fonts.name += "_fonts";
        // The row count serves as the line width, so the slots come out as one row of values.
        const auto more = buildText(format, slots, static_cast<int>(slots.size()), fonts);
        lines.insert(lines.end(), more.begin(), more.end());
    }
    return lines;
}

std::vector<std::uint8_t> regionCodes(const Workspace& ws, const ExportRegion& region) {
    std::vector<std::uint8_t> codes;
    for (const std::int32_t cell : regionCells(ws, region))
        codes.push_back(cell == EmptyCell ? 0 : static_cast<std::uint8_t>(cell));
    return codes;
}

Refused checkRequest(const ConvertRequest& r, OutputKind& out, const FileKind* input) {
    // What an input whose kind is known becomes, after a refused output.
    const auto outputsOf = [input]() {
        if (!input) return std::string();
        std::string list = "; a " + std::string(input->name) + " converts to";
        const std::vector<std::string> keys = outputKeys(*input);
        for (std::size_t i = 0; i < keys.size(); ++i) list += (i ? ", " : " ") + keys[i];
        if (input->decode) list += ", and a picture of a screen becomes a project with --screen";
        return list;
    };
    // --format picks the output; without it the output's file name must identify a writable kind,
    // and "-" is never looked up.
    if (r.format) {
        const auto kind = outputKind(*r.format);
        if (!kind) return usageRefusal("unknown format '" + *r.format + "'" + outputsOf());
        out = *kind;
    } else {
        // A text format has no extension of its own: .s, .asm and .txt files hold any of them.
        const FileKind* k = r.output == "-" ? nullptr : identifyFile(r.output, {});
        if (!k || !writable(*k))
            return usageRefusal("cannot tell what to write to " + r.output + ": give --format" + outputsOf());
        out = OutputKind{nullptr, k};
    }
    // These flags belong to --screen, so any value other than the default is refused here.
    if (r.nearestColour || r.exact) return usageRefusal("--nearest-colour and --exact belong to --screen");
    if (r.fonts != 1) return usageRefusal("--fonts belongs to --screen");
    const bool toolchain = toolchainText(out);
    // Exactly one of --from and --to is refused.
    if (r.from.has_value() != r.to.has_value()) return usageRefusal("--from and --to go together");
    // A range needs a font or toolchain output and FROM <= TO, so --from 65 --to 64 is refused.
    if (r.from && ((outputId(out) != FileKindId::Font && !toolchain) || *r.to < *r.from))
        return usageRefusal("--from and --to give a range FROM <= TO of a font: fnt, ca65, c, mads or fastbasic");
    // The segment counts as given whenever it differs from DefaultSegment.
    if ((r.name || r.decimal || r.segment != DefaultSegment) && !toolchain)
        return usageRefusal("--name, --dec and --segment belong to ca65, c, mads and fastbasic");
    // Reached only with toolchain output, since the check above refused a changed segment
    // otherwise, so out.text is set here.
    if (r.segment != DefaultSegment && out.text->language != Language::Ca65)
        return usageRefusal("--segment belongs to ca65");
    if (r.segment != DefaultSegment && !isSegmentName(r.segment))
        return usageRefusal("--segment takes a segment name ca65 accepts (" + std::string(SegmentRule) + "), not '" +
                            r.segment + "'");
    // As with the segment, only toolchain output gets this far with a name, so out.text is set.
    if (r.name && !isUsableName(*out.text, *r.name))
        return usageRefusal("--name " + *r.name + " is no name " + out.text->key + " takes for a label: " +
                            labelRule(*out.text));
    return std::nullopt;
}

Refused checkInput(const ConvertRequest& r, const OutputKind& out, const FileKind& in) {
    const FileKindId output = outputId(out);
    const bool toolchain = toolchainText(out);
    const bool screenInput = screenKind(in);
    const bool fontInput = fontKind(in);
    if (out.codes && !screenInput) return usageRefusal("codes come from a screen or a project");
    if (toolchain && r.from && screenInput) return usageRefusal("--from and --to give a range of a font, not of a screen");
    if (r.region && !screenInput) return usageRefusal("--region belongs to a screen or a project input");
    // --region only for outputs that read a region: bin (Glyphs), codes, xex and toolchain text.
    if (r.region && !(output == FileKindId::Glyphs || out.codes || toolchain || xexOutput(out)))
        return usageRefusal("--region belongs to bin, codes, xex and the toolchain formats");
    // For each output kind, which inputs can feed it.
    switch (output) {
        case FileKindId::Text:
            // Text that is neither toolchain text nor codes is the editor's export text, which
            // needs a font to come from.
            if (!toolchain && !out.codes && !fontInput)
                return usageRefusal("a screen holds no font: it converts to bin or ved");
            break;
        case FileKindId::Png:
        case FileKindId::Bmp:
        case FileKindId::Font:
            if (!fontInput) return usageRefusal("a screen holds no font: it converts to bin or ved");
            break;
        case FileKindId::Glyphs:
            if (!screenInput) return usageRefusal("bin comes from a screen or a project");
            break;
        case FileKindId::Sets:
        case FileKindId::Colors:
            if (in.id != FileKindId::Project) return usageRefusal("sets and col come from a project");
            break;
        case FileKindId::View:
            if (!screenInput) return usageRefusal("ved comes from a screen or a project");
            break;
        default: break;
    }
    if (r.font && in.id != FileKindId::View) return usageRefusal("--font belongs to a screen input");
    // The region the output will use, the default included, must fit the program's screen, so a
    // 48-column --region is refused for xex.
    const ExportRegion region = regionOf(r, out);
    if (xexOutput(out) && (region.width > XexMaxColumns || region.height > XexMaxRows))
        return usageRefusal("xex shows at most 40 x 24 cells: give a --region that fits");
    return std::nullopt;
}

Refused readColours(ConvertSources& sources, ColorRegisters& colors) {
    Bytes bytes;
    // A failed read passes on the colour source's own refusal.
    if (auto f = sources.readColours(bytes)) return f;
    // The source is tried first as a colour file, then as a project whose colours alone are taken.
    if (applyColorFile(colors, bytes)) return std::nullopt;
    // A scratch project, so the project's other contents stay out of the document.
    Workspace project;
    if (applyProjectFile(project, bytes)) {
        colors = project.colors;
        return std::nullopt;
    }
    return fileRefusal(sources.coloursName, "neither a colour file nor a project");
}

Refused convertDocument(const ConvertRequest& r, const OutputKind& out, ConvertSources& sources, Bytes& result) {
    const FileKind& in = *sources.kind;
    const bool pictureInput = in.decode != nullptr;
    const bool screenInput = screenKind(in);
    const ExportRegion region = regionOf(r, out);

    // The document, as the editor would hold it after opening the input.
    Workspace ws;
    // Start-up state first, so a picture input is imported into the editor's default document.
    initStartupWorkspace(ws);
    ws.multicolour = r.multicolour;
    // A ready-made document replaces everything, yet multicolour and the slot still come from the
    // request.
    if (sources.document) {
        ws = *sources.document;
        ws.multicolour = r.multicolour;
        ws.currentSlot = r.slot;
    } else if (!pictureInput) {
        if (auto f = applyDocument(sources.inputName, in, sources.input, ws)) return f;
        // Only a project input takes the request's slot; other files keep the start-up slot.
        if (in.id == FileKindId::Project) ws.currentSlot = r.slot;
        // A screen file holds no fonts: all its rows are drawn with the one
        // font it is converted with (the built-in one, or --font), whichever
        // fonts its rows chose. Written as a screen again, it keeps the choices.
        const bool keepsRowFonts = out.file && out.file->id == FileKindId::View;
        // Every row is set to FollowsCurrentSlot, the one font the screen is converted with.
        if (in.id == FileKindId::View && !keepsRowFonts)
            for (int y = 0; y < ViewHeight; ++y) ws.view.setRowFont(y, FollowsCurrentSlot);
        // An extra font file is applied as a font document on top of what the input brought.
        if (sources.readFont) {
            Bytes font;
            if (auto f = sources.readFont(font)) return f;
            if (auto f = applyDocument(sources.fontName, fileKind(FileKindId::Font), font, ws)) return f;
        }
    }
    // Colours from their own source replace those the input brought.
    if (sources.readColours)
        if (auto f = readColours(sources, ws.colors)) return f;
    if (pictureInput) {
        // Read once the colours are known.
        RgbImage picture;
        if (const Outcome decoded = in.decode(sources.input.data(), sources.input.size(), picture); !decoded)
            return fileRefusal(sources.inputName, decoded.reason());
        PackedFont font{};
        // The import matches pixels against ws.colors, so a colour source given with the request
        // affects it.
        if (const Outcome imported = importFontPicture(picture, ws.colors, r.multicolour, font); !imported)
            return fileRefusal(sources.inputName, imported.reason());
        ws.fontBuffer = font;
        // The imported font goes into fontBuffer and is then unpacked into the current slot.
        unpackFont(ws, ws.currentSlot);
    }

    if (toolchainText(out)) {
        TextOptions text;
        // The label name is --name, else "font" for "-", else derived from the output's stem, so
        // fonts/hero.s gives nameFromStem of "hero".
        text.name = r.name.value_or(r.output == "-" ? "font" : nameFromStem(*out.text, stemOf(r.output)));
        text.segment = r.segment;
        text.decimal = r.decimal;
        // A screen writes its region's codes; a font writes its bytes, or FROM..TO with --from,
        // eight values a line.
        if (screenInput) {
            result = textFileBytes(regionText(ws, region, *out.text, text), out.text->lineEnd);
        } else {
            const Bytes font = r.from ? fontRangeBytes(ws, *r.from, *r.to) : fontFileBytes(ws);
            result = textFileBytes(buildText(*out.text, font, 8, text), out.text->lineEnd);
        }
        return std::nullopt;
    }
    if (out.codes) {
        const std::vector<std::uint8_t> codes = regionCodes(ws, region);
        result.assign(codes.begin(), codes.end());
        return std::nullopt;
    }
    if (xexOutput(out)) {
        // A screen shows its region; any other input shows its font through fontShowcase.
        const XexScreen screen = screenInput ? regionXexScreen(ws, region, r.multicolour)
                                             : fontShowcase(packedFont(ws, -1), atariColorBytes(ws.colors), r.multicolour);
        result = xexFileBytes(screen);
        return std::nullopt;
    }
    // The remaining outputs go by output id.
    switch (outputId(out)) {
        case FileKindId::Text: result = textFileBytes(buildExportText(ws, *out.text), r.lineEnd); break;
        case FileKindId::Png:
        case FileKindId::Bmp:
            if (const Outcome encoded = out.file->encode(fontImage(ws, r.scale - 1), result); !encoded)
                return fileRefusal(r.output, encoded.reason());
            break;
        case FileKindId::Font: result = r.from ? fontRangeBytes(ws, *r.from, *r.to) : fontFileBytes(ws); break;
        case FileKindId::Glyphs: result = regionGlyphBytes(ws, region); break;
        // Any other writable kind writes the workspace with its own writer.
        default: result = out.file->write(ws); break;
    }
    return std::nullopt;
}

Refused convert(const ConvertRequest& request, ConvertSources& sources, Bytes& result) {
    OutputKind out;
    // Request checks come first and the input pairing second; the input is read only once both
    // pass.
    if (auto f = checkRequest(request, out)) return f;
    if (auto f = checkInput(request, out, *sources.kind)) return f;
    return convertDocument(request, out, sources, result);
}

}  // namespace pw
