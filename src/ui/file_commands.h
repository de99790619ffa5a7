// The command flows of the program's files: ask the Host for a path, read or
// write through the file layer, apply the bytes with the formats, say what to
// redraw. This is the one place that decides which message the user sees.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/png_codec.h"
#include "formats/file_kinds.h"
#include "model/redraw.h"
#include "model/workspace.h"
#include "ui/main_view.h"
#include "widgets/host.h"

namespace pw {

class FileCommands {
public:
    FileCommands(Workspace& ws, Host& host, MainView& view) : ws_(ws), host_(host), view_(view) {}

    // A kind's Load command (fonts, sets, all sets, colours, projects, View
    // Editor screens): its open dialog, then openFile.
    Redraw load(FileKindId kind);
    // What a Load command does with the file the user chose, also for a file
    // named on the command line or dropped on a window: read at most what the
    // kind's reader uses, apply it, report a failure as the command does and
    // show the new name where the window shows one. A kind the editor does not
    // open is reported as such.
    Redraw openFile(FileKindId kind, const std::string& path);

    // How a reading ended.
    enum class ReadEnd { Read, Failed, Cancelled };
    // Reads the file at path once, with the windows answering meanwhile (a
    // pipe or FIFO may keep it waiting). kind: the kind to read it as, or
    // nullptr to tell it by its name, else by its first bytes, and set it.
    // bytes: at most what the kind's reader uses. A failure's reason is set;
    // a kind the editor does not open is refused before its content is read.
    ReadEnd readFile(const std::string& path, const FileKind*& kind, Bytes& bytes, std::string& reason);
    // Why applying a file failed: the message its Load command shows, and the
    // reason that names the file in a list of them.
    struct ApplyFailure {
        std::string title;
        std::string text;
        std::string reason;
    };
    // Applies what readFile read from path, as openFile does; a failure is
    // set in failed, not reported.
    Redraw applyFile(FileKindId kind, const std::string& path, const Bytes& bytes,
                     std::optional<ApplyFailure>& failed);

    // A kind's Save command: its save dialog, then the kind's writer.
    void save(FileKindId kind);
    // askForName: "Save As..."; otherwise "Save" to the project's path, nothing without one.
    void writeProjectFile(bool askForName);
    // The range dialog's "Save FNT": true when the range was saved and the dialog closes.
    bool saveFontRange(int from, int to);
    // "Export Set to bin..." and the View Editor's region export: glyph bytes.
    // An invalid region has no outline, and its export does nothing.
    void exportSetGlyphs();
    void exportRegionGlyphs();
    // The export dialogs' saves: the text's lines, or the picture as BMP or
    // PNG. True when the file was written.
    bool saveExportText(const std::vector<std::string>& lines);
    bool saveFontImage(const RgbImage& picture, bool png);
    // Asks where to save (kind: its filter and extension rule; nullptr: the
    // filters as given, the name as typed) and writes what make gives for the
    // chosen path; make's refusal is shown. True when the file was written.
    using Make = std::function<std::optional<std::string>(const std::string& path, Bytes& bytes)>;
    bool saveMade(const std::string& title, const FileKind* kind, const std::vector<std::string>& filters,
                  const Make& make);
    // The Host the commands' own questions and messages go through.
    Host& host() { return host_; }
    // The main window, for commands of other windows that change what it shows.
    MainView& mainView() { return view_; }

private:
    // The open dialog; nothing when cancelled.
    std::optional<std::string> askOpenPath(const std::string& title, const FileKind& kind,
                                           const std::string& initialPath = {});
    // The save dialog, with the kind's extension rule applied (unless
    // withExtension is off); nothing when cancelled.
    std::optional<std::string> askSavePath(const std::string& title, const FileKind& kind,
                                           const std::string& initialPath = {}, bool withExtension = true);
    // Asks for a path and writes bytes there; true when written.
    bool saveAs(const std::string& title, const FileKind& kind, const Bytes& bytes,
                const std::string& initialPath = {});
    // Replaces the file's content; a failure is reported and the old file stays as it was.
    bool writeFile(const std::string& path, const Bytes& bytes);
    // The path a kind's dialogs start from: the file the current slot or the project came from.
    std::string initialPath(FileKindId kind) const;

    Workspace& ws_;
    Host& host_;
    MainView& view_;
};

}  // namespace pw
