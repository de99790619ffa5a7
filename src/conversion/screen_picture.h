// "Import Picture..." and "Paste Picture" of the View Editor: a picture of a
// screen read into a document exactly as pixelwick-convert --screen reads it,
// then laid into the editor's: the map with its rows' fonts, the fonts in the
// slots it fills, the colours and the mode. The rest of the editor's work stays.
#pragma once

#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "imports/screen_import.h"
#include "model/workspace.h"

namespace pw {

constexpr int MaxPictureScale = 4;
constexpr int MaxPictureFonts = SlotCount;

// What the import dialog's fields hold: --screen's options.
struct PictureImportChoice {
    int scale = 1;
    bool multicolour = false;
    bool nearestColour = false;
    int fonts = 1;  // fonts from the current slot on, one per band of rows
    bool exact = false;
};

// The converter's request for the choice, into the current slot. The
// conversion reads a screen into one font; a choice of more fonts is kept by
// the dialog and read as one.
ConvertRequest pictureImportRequest(const Workspace& ws, const PictureImportChoice& choice);

// The document --screen makes of the picture (a PNG or BMP file's bytes, or a
// picture as pixels), and its report. name: how a refusal names the picture.
Refused importPictureDocument(const ConvertRequest& request, const FileKind& kind, const Bytes& picture,
                              const std::string& name, Workspace& document, ScreenImportReport& report,
                              std::string* fontsNote = nullptr);
Refused importPictureDocument(const ConvertRequest& request, const RgbImage& picture, const std::string& name,
                              Workspace& document, ScreenImportReport& report, std::string* fontsNote = nullptr);

// The slots the imported document fills: the request's and those its rows name.
std::vector<int> filledSlots(const Workspace& document, int slot);
// The slots an import of the request fills, known before the picture is read.
std::vector<int> importSlots(const ConvertRequest& request);
// What an import into these slots would replace: the map when it holds a
// character, each slot that holds a character that is not blank. Empty:
// nothing of the user's is lost.
std::vector<std::string> replacedByImport(const Workspace& ws, const std::vector<int>& slots);
// The question that lists them.
std::string replaceQuestion(const std::vector<std::string>& replaced);
// Lays the document into ws (see above), in the import's mode.
void applyImportedScreen(const Workspace& document, int slot, bool multicolour, Workspace& ws);

// The converter's line about how far the project is from the picture, without
// the picture's name; empty when the import is exact and no colour was taken
// as nearest.
std::string screenReportLine(const ScreenImportReport& report, bool nearestColour, const std::string& fontsNote = {});

}  // namespace pw
