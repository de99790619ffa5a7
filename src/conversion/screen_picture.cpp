/*
 * Carries the editor's picture import through the converter's --screen path. A dialog choice
 * becomes a request; the picture is imported into a separate Workspace document, never the
 * editor's. A caller can list with importSlots and replacedByImport what the import would
 * overwrite, then lay the document into the editor's workspace with applyImportedScreen. The pixel
 * overload encodes to PNG first, so pasted pictures meet the same checks and refusals as files.
 * screenReportLine words the import report for display.
 */
#include "conversion/screen_picture.h"

#include <algorithm>

#include "conversion/screen_conversion.h"
#include "assets/png_codec.h"
#include "model/painting.h"

namespace pw {

ConvertRequest pictureImportRequest(const Workspace& ws, const PictureImportChoice& choice) {
    // Written to standard output: the project's kind is the default of --screen.
    ConvertRequest r;
    // "-" stops checkScreenRequest from judging the output's kind by a file name.
    r.output.assign(1, '-');
    r.slot = ws.currentSlot;
    r.scale = std::clamp(choice.scale, 1, MaxPictureScale);
    r.multicolour = choice.multicolour;
    r.nearestColour = choice.nearestColour;
    r.exact = choice.exact;
    // The fonts go into the slots from the current one on, up to slot 10.
    r.fonts = std::clamp(choice.fonts, 1, SlotCount - r.slot + 1);
    return r;
}

Refused importPictureDocument(const ConvertRequest& request, const FileKind& kind, const Bytes& picture,
                              const std::string& name, Workspace& document, ScreenImportReport& report,
                              std::string* fontsNote) {
    // importScreenDocument runs no checks of its own, so they run here, as convertScreen runs
    // them.
    if (auto f = checkScreenRequest(request)) return f;
    if (auto f = checkScreenInput(kind)) return f;
    ConvertSources sources;
    sources.kind = &kind;
    sources.input = picture;
    sources.inputName = name;
    return importScreenDocument(request, sources, document, report, fontsNote);
}

Refused importPictureDocument(const ConvertRequest& request, const RgbImage& picture, const std::string& name,
                              Workspace& document, ScreenImportReport& report, std::string* fontsNote) {
    // Through the converter's own reading of a PNG file: the same steps and refusals.
    Bytes png;
    if (const Outcome encoded = encodePng(picture, png); !encoded) return fileRefusal(name, encoded.reason());
    return importPictureDocument(request, fileKind(FileKindId::Png), png, name, document, report, fontsNote);
}

std::vector<int> filledSlots(const Workspace& document, int slot) {
    // The request's slot comes first even when no row names it; rows that follow the current slot
    // add nothing, and repeats are skipped, so rows naming 3, 3, 5 with slot 2 give {2, 3, 5}.
    std::vector<int> slots{slot};
    for (int y = 0; y < ViewHeight; ++y) {
        const int s = document.view.rowFont(y);
        if (s != FollowsCurrentSlot && std::find(slots.begin(), slots.end(), s) == slots.end()) slots.push_back(s);
    }
    return slots;
}

std::vector<int> importSlots(const ConvertRequest& request) {
    // Every slot the import may fill: it takes as few of them as hold the picture.
    std::vector<int> slots;
    for (int s = request.slot; s < request.slot + request.fonts && s <= SlotCount; ++s) slots.push_back(s);
    return slots;
}

std::vector<std::string> replacedByImport(const Workspace& ws, const std::vector<int>& slots) {
    std::vector<std::string> replaced;
    // The map counts as used when any cell, in any column, is not EmptyCell.
    const bool mapUsed = std::any_of(ws.view.begin(), ws.view.end(), [](const ScreenColumn& column) {
        return std::any_of(column.begin(), column.end(), [](std::int32_t cell) { return cell != EmptyCell; });
    });
    if (mapUsed) replaced.push_back("the map's characters");
    for (const int s : slots) {
        // A slot counts as used when any glyph differs from a default-constructed Glyph.
        const bool used = std::any_of(ws.slot(s).glyphs.begin(), ws.slot(s).glyphs.end(),
                                      [](const Glyph& g) { return g != Glyph{}; });
        if (used) replaced.push_back("the characters of font " + std::to_string(s) + " (" + ws.slot(s).fileName + ")");
    }
    return replaced;
}

std::string replaceQuestion(const std::vector<std::string>& replaced) {
    std::string text = "The picture replaces:\n";
    for (const std::string& r : replaced) text += "  " + r + "\n";
    return text + "Import it?";
}

void applyImportedScreen(const Workspace& document, int slot, bool multicolour, Workspace& ws) {
    // Only glyphs are copied, and only into the filled slots; other slots and each slot's other
    // fields keep the editor's values.
    for (const int s : filledSlots(document, slot)) ws.slot(s).glyphs = document.slot(s).glyphs;
    ws.view = document.view;
    ws.colors = document.colors;
    // The mode changes only when it differs from the import's.
    if (ws.multicolour != multicolour) toggleColourMode(ws);
}

std::string screenReportLine(const ScreenImportReport& r, bool nearestColour, const std::string& fontsNote) {
    // Empty when no cell changed, no colour was taken as nearest and there is no fonts note.
    if (r.cellsChanged == 0 && !nearestColour && fontsNote.empty()) return {};
    std::string line = std::to_string(r.distinctCells) + " distinct cells, " + std::to_string(r.codesUsed) +
                       " codes used, " + std::to_string(r.cellsChanged) + " cells changed, " +
                       std::to_string(r.atariPixelsChanged) + " Atari pixels changed";
    // The worst cell is named only when at least one cell changed.
    if (r.cellsChanged > 0)
        line += ", the most in cell (" + std::to_string(r.worstColumn) + ", " + std::to_string(r.worstRow) +
                "): " + std::to_string(r.worstCount);
    if (nearestColour) line += ", " + std::to_string(r.picturePixelsRecoloured) + " picture pixels took the nearest colour";
    if (!fontsNote.empty()) line += "; " + fontsNote;
    return line;
}

}  // namespace pw
