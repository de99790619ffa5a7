// The View Editor's picture imports as a flow: the options dialog, the import
// on a worker thread (a progress box with Cancel when it takes a while), the
// question before anything of the user's is replaced, the result laid into
// the document and the report of a lossy import.
#pragma once

#include <chrono>
#include <string>

#include "assets/png_codec.h"
#include "formats/file_kinds.h"
#include "model/redraw.h"
#include "model/workspace.h"
#include "widgets/host.h"

class QWidget;

namespace pw {

// A picture to import: a file's bytes of a picture kind, or pixels.
struct PictureSource {
    std::string name;              // how messages name it
    const FileKind* kind = nullptr;  // nullptr: pixels
    Bytes bytes;
    RgbImage pixels;
};

// How long an import runs before its progress box shows.
constexpr std::chrono::milliseconds ImportProgressAfter{500};
// For tests: the progress box of the next imports shows after this instead.
void setImportProgressAfter(std::chrono::milliseconds after);

// Runs the whole flow with title as the dialogs' title; the returned mask is
// what the View Editor redraws (the main window is redrawn by the flow).
class FileCommands;
Redraw importPictureFlow(Workspace& ws, FileCommands& files, QWidget* parent, const char* title,
                         PictureSource source);

// "Import Picture...": the open dialog for PNG and BMP, then the flow.
Redraw importPictureFile(Workspace& ws, FileCommands& files, QWidget* parent);

}  // namespace pw
