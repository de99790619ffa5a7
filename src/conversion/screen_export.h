// The View Editor's exports of its region through the converter's own
// functions: the region as toolchain source or raw codes, and the Atari
// program that shows it. The editor and pixelwick-convert give the same bytes
// for the same region, slot and options because both come from convert().
#pragma once

#include <span>
#include <string>

#include "conversion/conversion.h"
#include "model/workspace.h"

namespace pw {

// The formats "Export Screen As..." offers, in its list's order.
struct ScreenExportFormat {
    const char* key;   // the converter's --format
    const char* item;  // the dialog's list item
};
std::span<const ScreenExportFormat> screenExportFormats();

// What the dialog's fields hold.
struct ScreenExportChoice {
    int format = 0;      // index in screenExportFormats()
    std::string label;   // --name; empty: the converter's own from the file's name
    bool decimal = false;
    std::string segment = "RODATA";
};

// Which fields the format reads: the toolchain formats take a label and the
// number form, ca65 alone a segment; raw codes take none of them.
bool takesLabel(int format);
bool takesSegment(int format);

// The label the converter gives a file named after the project (or "screen"
// without one): the label field's first value.
std::string defaultScreenLabel(int format, const std::string& projectPath);

// The request the converter would be given for the export region of ws
// written to outputPath with these options.
ConvertRequest screenExportRequest(const Workspace& ws, const ScreenExportChoice& choice, const std::string& outputPath);

// The file's bytes, or why not.
Refused screenExportBytes(const Workspace& ws, const ScreenExportChoice& choice, const std::string& outputPath,
                          Bytes& bytes);
// What the dialog's preview shows: the text as the file holds it (LF line
// ends; an empty label as defaultScreenLabel's), raw codes as one line of
// hexadecimal bytes per row of the region, or the reason the options are refused.
std::string screenExportPreview(const Workspace& ws, const ScreenExportChoice& choice);

// "Write Atari Program...": the .xex of the export region with its rows'
// fonts and the colours.
Refused screenProgramBytes(const Workspace& ws, Bytes& bytes);

}  // namespace pw
