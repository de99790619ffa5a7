// The command flows of the program's files: ask the Host for a path, read or
// write through the file layer, apply the bytes with the formats, say what to
// redraw. This is the one place that decides which message the user sees.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assets/png_codec.h"
#include "formats/file_access.h"
#include "formats/file_names.h"
#include "model/redraw.h"
#include "model/workspace.h"
#include "ui/main_view.h"
#include "widgets/host.h"

namespace pw {

// A kind of file as the dialogs offer it: its filter (the first of the
// dialog, before "All files (*.*)") and its default extension.
struct FileKind {
    const char* filter;
    const char* extension;
    ExtensionRule rule;
};

extern const char* const AllFilesFilter;

class FileCommands {
public:
    FileCommands(Workspace& ws, Host& host, MainView& view) : ws_(ws), host_(host), view_(view) {}

    Redraw readProjectFile();
    // askForName: "Save As..."; otherwise "Save" to the project's path, nothing without one.
    void writeProjectFile(bool askForName);
    Redraw readFontFile();
    void writeFontFile();
    // The range dialog's "Save FNT": true when the range was saved and the dialog closes.
    bool saveFontRange(int from, int to);
    Redraw readSetFile();
    Redraw readSetsFile();
    void writeSetFile();
    void writeSetsFile();
    void exportSetBinary();
    Redraw readColorFile();
    void writeColorFile();
    // The export dialogs' saves: the text's lines, or the picture as BMP or
    // PNG. True when the file was written.
    bool saveExportText(const std::vector<std::string>& lines);
    bool saveFontImage(const RgbImage& picture, bool png);

    // The building blocks, for the dialogs and the View Editor too.

    // The open dialog; nothing when cancelled.
    std::optional<std::string> askOpenPath(const std::string& title, const FileKind& kind,
                                           const std::string& initialPath = {});
    // The save dialog, with the kind's extension rule applied (unless
    // withExtension is off); nothing when cancelled.
    std::optional<std::string> askSavePath(const std::string& title, const FileKind& kind,
                                           const std::string& initialPath = {}, bool withExtension = true);
    // At most maxBytes of the file; a file that cannot be read is reported.
    std::optional<Bytes> readFile(const std::string& path, std::size_t maxBytes);
    // Replaces the file's content; a failure is reported and the old file stays as it was.
    bool writeFile(const std::string& path, const Bytes& bytes);
    // An OK message box.
    void message(const std::string& title, const std::string& text) { host_.message(title, text); }

private:
    Workspace& ws_;
    Host& host_;
    MainView& view_;
};

}  // namespace pw
