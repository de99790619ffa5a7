#include "conversion/screen_conversion.h"

#include <algorithm>

#include "assets/atari_palette_colors.h"
#include "formats/font_file.h"
#include "formats/project_file.h"
#include "imports/screen_fonts_import.h"
#include "model/packed_font.h"

namespace pw {

int nearestAtariValue(DisplayColor colour) {
    int best = 0;
    long bestDistance = -1;
    for (int hue = 0; hue < PaletteHueCount; ++hue)
        for (int column = 0; column < PaletteLumCount; ++column) {
            const Rgb p = AtariPaletteColors[hue][column];
            const long dr = p.r - colour.red(), dg = p.g - colour.green(), db = p.b - colour.blue();
            const long distance = dr * dr + dg * dg + db * db;
            // Hue by hue, luminance by luminance: the values rise, so the first
            // of equal distances is the lower byte.
            if (bestDistance < 0 || distance < bestDistance) {
                bestDistance = distance;
                best = paletteRegisterValue(hue, column);
            }
        }
    return best;
}

Refused checkScreenRequest(const ConvertRequest& r) {
    if (r.format && *r.format != "proj") return usageRefusal("--screen writes a project");
    if (r.from || r.to || r.region || r.name || r.decimal || r.segment != "RODATA" || r.lineEnd == LineEnd::Lf)
        return usageRefusal(
            "--screen takes --scale, --multicolour, --colours, --font, --slot, --fonts, --nearest-colour and --exact");
    if (r.fonts > 1 && r.font) return usageRefusal("--font gives one font: it goes with --fonts 1");
    if (r.slot + r.fonts - 1 > SlotCount)
        return usageRefusal("--fonts " + std::to_string(r.fonts) + " from --slot " + std::to_string(r.slot) +
                            " would pass slot 10");
    if (r.output != "-") {
        const FileKind* k = identifyFile(r.output, {});
        if (k && k->id != FileKindId::Project)
            return usageRefusal("--screen writes a project, not a " + std::string(k->name));
    }
    return std::nullopt;
}

Refused checkScreenInput(const FileKind& input) {
    if (!input.decode) return usageRefusal("--screen reads a PNG or BMP picture, not a " + std::string(input.name));
    return std::nullopt;
}

namespace {

// The start-up registers draw PF0 and PF1 in different colours but give
// both the same Atari byte; the project keeps the colours the picture was
// read with and, for each, the Atari byte an Atari shows nearest to it, so
// that a program made from the project shows what the picture showed.
void takeNearestAtariValues(const ConvertSources& sources, ColorRegisters& colors) {
    if (sources.readColours) return;
    for (int reg = ColorLum; reg <= ColorPf3; ++reg)
        colors.reg[reg].value = nearestAtariValue(colors.reg[reg].display);
}

}  // namespace

Refused importScreenDocument(const ConvertRequest& r, ConvertSources& sources, Workspace& ws,
                             ScreenImportReport& report, std::string* fontsNote) {
    initStartupWorkspace(ws);
    ws.multicolour = r.multicolour;
    if (sources.readColours)
        if (auto f = readColours(sources, ws.colors)) return f;
    // The start font: the file's bytes as they are, as many as a font holds.
    PackedFont start{};
    if (sources.readFont) {
        Bytes font;
        if (auto f = sources.readFont(font)) return f;
        std::copy_n(font.begin(), std::min(font.size(), start.size()), start.begin());
    }
    RgbImage picture;
    if (const Outcome decoded = sources.kind->decode(sources.input.data(), sources.input.size(), picture); !decoded)
        return fileRefusal(sources.inputName, decoded.reason());
    ScreenImportOptions options;
    options.scale = r.scale;
    options.multicolour = r.multicolour;
    options.nearestColour = r.nearestColour;
    options.exact = r.exact;
    options.startFont = sources.readFont ? &start : nullptr;
    if (r.fonts > 1) {
        // A font for each band of rows, in the slots from --slot; each row
        // of the picture is drawn with its band's.
        ScreenFontsImport bands;
        if (const Outcome imported = importScreenFonts(picture, ws.colors, options, r.fonts, r.slot, bands); !imported)
            return fileRefusal(sources.inputName, imported.reason());
        for (std::size_t k = 0; k < bands.bands.size() && k < bands.fonts.size(); ++k) {
            ws.fontBuffer = bands.fonts[k];
            unpackFont(ws, bands.bands[k].slot);
        }
        ws.view = bands.map;
        for (int y = 0; y < ViewHeight; ++y) ws.view.setRowFont(y, bands.rowSlot[static_cast<std::size_t>(y)]);
        takeNearestAtariValues(sources, ws.colors);
        report = bands.report;
        if (fontsNote) *fontsNote = reducedFontsNote(bands);
        return std::nullopt;
    }
    ScreenImport screen;
    if (const Outcome imported = importScreenPicture(picture, ws.colors, options, screen); !imported)
        return fileRefusal(sources.inputName, imported.reason());

    // A new document with the font in its slot, the map and the colours read with.
    ws.fontBuffer = screen.font;
    unpackFont(ws, r.slot);
    ws.view = screen.map;
    takeNearestAtariValues(sources, ws.colors);
    report = screen.report;
    return std::nullopt;
}

Refused convertScreen(const ConvertRequest& request, ConvertSources& sources, Bytes& result,
                      ScreenImportReport& report, std::string* fontsNote) {
    if (auto f = checkScreenRequest(request)) return f;
    if (auto f = checkScreenInput(*sources.kind)) return f;
    Workspace ws;
    if (auto f = importScreenDocument(request, sources, ws, report, fontsNote)) return f;
    result = projectFileBytes(ws);
    return std::nullopt;
}

}  // namespace pw
