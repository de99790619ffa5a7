/*
 * Carries out the editor's Load and Save commands. Loading runs load, askOpenPath, openFile,
 * readFile and applyFile: the kind is settled by name or first bytes, the Host waits for the
 * bytes, the format's reader applies them to the workspace, and the result says what to redraw and
 * updates the window's file name. Saving asks for a path through askSavePath, which applies the
 * kind's extension rule, builds the bytes and writes them through writeFile, which reports its own
 * failure. Every message of these flows goes through the Host.
 */
#include "ui/file_commands.h"

#include <algorithm>

#include "formats/font_file.h"
#include "formats/picture_signatures.h"
#include "formats/project_file.h"
#include "formats/set_files.h"
#include "formats/text_export.h"
#include "view_editor/view_export.h"
#include "view_editor/view_map.h"

namespace pw {

namespace {

// Whether one of the editor's Load commands reads the kind.
bool editorOpens(const FileKind& kind) { return kind.has(OpenInEditor); }

}  // namespace

std::optional<std::string> FileCommands::askOpenPath(const std::string& title, const FileKind& kind,
                                                     const std::string& initialPath) {
    const auto path = host_.openFile(title, {kind.filter, AllFilesFilter}, initialPath);
    // A cancelled dialog and an empty path both count as no choice.
    if (!path || path->empty()) return std::nullopt;
    return path;
}

std::optional<std::string> FileCommands::askSavePath(const std::string& title, const FileKind& kind,
                                                     const std::string& initialPath, bool withExtension) {
    const auto choice = host_.saveFile(title, {kind.filter, AllFilesFilter}, initialPath);
    if (!choice || choice->path.empty()) return std::nullopt;
    if (!withExtension) return choice->path;
    // filterIndex 0 is the kind's own filter, listed before AllFilesFilter, so the extension rule
    // learns whether the user picked that filter or all files.
    return ensureExtension(choice->path, kind.extension, kind.rule, choice->filterIndex == 0);
}

bool FileCommands::writeFile(const std::string& path, const Bytes& bytes) {
    const Outcome written = writeFileAtomic(path, bytes);
    if (!written) host_.message("Error!", "Cannot save " + path + ": " + written.reason());
    return written.ok();
}

bool FileCommands::saveAs(const std::string& title, const FileKind& kind, const Bytes& bytes,
                          const std::string& initialPath) {
    const auto path = askSavePath(title, kind, initialPath);
    // A cancelled dialog returns false without any message.
    return path && writeFile(*path, bytes);
}

std::string FileCommands::initialPath(FileKindId kind) const {
    // Only kinds that open into the current slot or as the project start from a remembered path;
    // all others start from the dialog's default.
    switch (fileKind(kind).opens) {
        case OpenEffect::CurrentSlot: return ws_.current().filePath;
        case OpenEffect::Project: return ws_.projectPath;
        default: return {};
    }
}

Redraw FileCommands::load(FileKindId kind) {
    const char* title = fileKind(kind).openTitle;
    // A kind with no open title, or one the editor does not open, does nothing and shows no
    // dialog.
    if (!title || !fileKind(kind).has(OpenInEditor)) return RedrawNothing;
    const auto path = askOpenPath(title, fileKind(kind), initialPath(kind));
    return path ? openFile(kind, *path) : RedrawNothing;
}

FileCommands::ReadEnd FileCommands::readFile(const std::string& path, const FileKind*& kind, Bytes& bytes,
                                             std::string& reason) {
    bytes.clear();
    // Without a kind, the name tells it, else the first bytes do; the same
    // reading goes on for the content, so a pipe loses nothing to the look.
    const FileKind* named = kind ? kind : identifyFile(path, {});
    if (named && !editorOpens(*named)) {
        reason = std::string("the editor opens no ") + named->name;
        return ReadEnd::Failed;
    }
    // With the kind known, reading stops at what its reader uses; otherwise only enough bytes to
    // recognise a picture signature are read, at least 4.
    FileRead read(path, named ? named->maxBytes : std::max<std::size_t>(PictureSignatureBytes, 4));
    if (!host_.waitForFile(path, read)) return ReadEnd::Cancelled;
    if (!named) {
        // Content identifies the file only when reading finished; after a failed read named stays
        // null and the failure is reported below with the read's own reason.
        if (read.state() == FileRead::State::Done) named = identifyFile(path, read.bytes());
        if (read.state() == FileRead::State::Done && !named) {
            reason = "Pixelwick does not know this kind of file";
            return ReadEnd::Failed;
        }
        if (named && !editorOpens(*named)) {
            reason = std::string("the editor opens no ") + named->name;
            return ReadEnd::Failed;
        }
        if (named) {
            // Raising the limit continues the same FileRead, so the bytes already used for
            // identifying it stay part of the content, and a second wait fetches the rest.
            read.setLimit(named->maxBytes);
            if (!host_.waitForFile(path, read)) return ReadEnd::Cancelled;
        }
    }
    if (read.state() == FileRead::State::Failed) {
        reason = read.outcome().reason();
        return ReadEnd::Failed;
    }
    // kind and bytes are changed only when the read succeeds.
    kind = named;
    bytes = read.bytes();
    return ReadEnd::Read;
}

Redraw FileCommands::openFile(FileKindId id, const std::string& path) {
    const FileKind* kind = &fileKind(id);
    Bytes bytes;
    std::string reason;
    switch (readFile(path, kind, bytes, reason)) {
        case ReadEnd::Cancelled:
            return RedrawNothing;
        case ReadEnd::Failed:
            host_.message("Error!", "Cannot open " + path + ": " + reason);
            return RedrawNothing;
        case ReadEnd::Read:
            break;
    }
    std::optional<ApplyFailure> failed;
    const Redraw redraw = applyFile(id, path, bytes, failed);
    // applyFile only records a failure, so the message is shown here, after the read has ended.
    if (failed) host_.message(failed->title, failed->text);
    return redraw;
}

Redraw FileCommands::applyFile(FileKindId id, const std::string& path, const Bytes& bytes,
                               std::optional<ApplyFailure>& failed) {
    const FileKind& kind = fileKind(id);
    if (const Outcome applied = kind.read(ws_, bytes); !applied) {
        // A wrong magic number uses the kind's own title and text when it has them, else a generic
        // message that names the path.
        if (applied.isWrongMagic()) {
            const std::string reason =
                std::string("not a ") + kind.name + " (no " + magicText(kind) + " at its start)";
            if (kind.wrongMagicText) failed = ApplyFailure{kind.wrongMagicTitle, kind.wrongMagicText, reason};
            else failed = ApplyFailure{"Error!", "Cannot open " + path + ": " + reason, reason};
        } else {
            failed = ApplyFailure{"Error!", "Cannot open " + path + ": " + applied.reason(), applied.reason()};
        }
        return RedrawNothing;
    }
    switch (kind.opens) {
        case OpenEffect::CurrentSlot: {
            // The slot's name and path change only after the reader succeeded, so a failed load
            // keeps the old name shown.
            FontSlot& slot = ws_.current();
            slot.fileName = fileNamePart(path);
            slot.filePath = path;
            view_.setText(TextField::Font, "Font: " + printableName(slot.fileName));
            return RefreshViews;
        }
        case OpenEffect::Project:
            ws_.projectPath = path;
            view_.setText(TextField::Project, "Project: " + printableName(fileNamePart(path)));
            return RefreshViews | RedrawColorSwatches;
        case OpenEffect::Colors:
            return RedrawColorSwatches | RefreshViews;
        case OpenEffect::Screen:
            return RedrawViewMap;
        // Sets and kinds with no open effect fall through to a plain refresh of the views.
        case OpenEffect::Sets:
        case OpenEffect::None:
            break;
    }
    return RefreshViews;
}

void FileCommands::save(FileKindId id) {
    const FileKind& kind = fileKind(id);
    // Kinds without WriteDocument do nothing; the document's bytes are built before the dialog
    // opens, even when it is then cancelled.
    if (kind.has(WriteDocument)) saveAs(kind.saveTitle, kind, kind.write(ws_), initialPath(id));
}

void FileCommands::writeProjectFile(bool askForName) {
    const FileKind& kind = fileKind(FileKindId::Project);
    // "Save As..." asks; "Save" uses the project's path, which the extension
    // rule reaches too (a project opened as "game" is saved as "game.proj").
    std::string name = askForName ? askSavePath(kind.saveTitle, kind, ws_.projectPath).value_or("")
                                  : ws_.projectPath;
    // "Save" without a project path and a cancelled "Save As..." both end here with nothing
    // written.
    if (name.empty()) return;
    name = ensureExtension(name, kind.extension, kind.rule, true);
    // The project's path and title change only after the file was written.
    if (!writeFile(name, projectFileBytes(ws_))) return;
    ws_.projectPath = name;
    view_.setText(TextField::Project, "Project: " + printableName(fileNamePart(name)));
}

bool FileCommands::saveFontRange(int from, int to) {
    // from == to passes the check; only a range running backwards is refused, and the dialog stays
    // open.
    if (to < from) {
        host_.message("Error...", "The range FROM must be less than the range TO !");
        return false;
    }
    // The bytes are made before the dialog opens, from the workspace as it stands now.
    const Bytes bytes = fontRangeBytes(ws_, from, to);
    // The range's raw bytes are saved under the name exactly as chosen.
    const auto path = askSavePath(fileKind(FileKindId::Font).saveTitle, fileKind(FileKindId::Font), {}, false);
    return path && writeFile(*path, bytes);
}

void FileCommands::exportSetGlyphs() {
    saveAs(fileKind(FileKindId::Glyphs).saveTitle, fileKind(FileKindId::Glyphs), setGlyphBytes(ws_));
}

void FileCommands::exportRegionGlyphs() {
    if (!isValidRegion(ws_.exportRegion)) return;
    saveAs("Save to bin (.bin)", fileKind(FileKindId::Glyphs), regionGlyphBytes(ws_));
}

bool FileCommands::saveExportText(const std::vector<std::string>& lines) {
    return saveAs(fileKind(FileKindId::Text).saveTitle, fileKind(FileKindId::Text), textFileBytes(lines));
}

bool FileCommands::saveFontImage(const RgbImage& picture, bool png) {
    const FileKind& kind = fileKind(png ? FileKindId::Png : FileKindId::Bmp);
    // Picture exports start from no remembered path.
    const auto path = askSavePath(kind.saveTitle, kind);
    if (!path) return false;
    Bytes bytes;
    // An encoding failure is reported with the path chosen, and nothing is written there.
    if (const Outcome encoded = kind.encode(picture, bytes); !encoded) {
        host_.message("Error!", "Cannot save " + *path + ": " + encoded.reason());
        return false;
    }
    return writeFile(*path, bytes);
}

bool FileCommands::saveMade(const std::string& title, const FileKind* kind, const std::vector<std::string>& filters,
                            const Make& make) {
    std::optional<std::string> path;
    if (kind) {
        path = askSavePath(title, *kind);
    } else if (const auto choice = host_.saveFile(title, filters, {}); choice && !choice->path.empty()) {
        path = choice->path;
    }
    if (!path) return false;
    Bytes bytes;
    // make returns a message to refuse the save, or nothing once bytes are filled for the path.
    if (const auto refused = make(*path, bytes)) {
        host_.message("Error!", "Cannot save " + *path + ": " + *refused);
        return false;
    }
    return writeFile(*path, bytes);
}

}  // namespace pw
