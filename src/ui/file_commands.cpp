#include "ui/file_commands.h"

#include "formats/color_file.h"
#include "formats/font_file.h"
#include "formats/image_export.h"
#include "formats/project_file.h"
#include "formats/set_files.h"
#include "formats/text_export.h"

namespace pw {

const char* const AllFilesFilter = "All files (*.*)";

namespace {

constexpr FileKind FontFiles{"Font (*.fnt)", ".fnt", ExtensionRule::WhenFormatFilter};
constexpr FileKind SetFiles{"Set (*.set)", ".set", ExtensionRule::WhenFormatFilter};
constexpr FileKind SetsFiles{"Sets (*.sets)", ".sets", ExtensionRule::WhenFormatFilter};
constexpr FileKind SetBinFiles{"Set bin (*.bin)", ".bin", ExtensionRule::WhenFormatFilter};
constexpr FileKind ColorFiles{"Text (*.col)", ".col", ExtensionRule::Always};
constexpr FileKind ProjectFiles{"Project (*.proj)", ".proj", ExtensionRule::Always};
constexpr FileKind TextFiles{"Text (*.txt)", ".txt", ExtensionRule::Always};
constexpr FileKind BmpFiles{"BMP Image (*.bmp)", ".bmp", ExtensionRule::WhenFormatFilter};
constexpr FileKind PngFiles{"PNG Image (*.png)", ".png", ExtensionRule::WhenFormatFilter};

}  // namespace

std::optional<std::string> FileCommands::askOpenPath(const std::string& title, const FileKind& kind,
                                                     const std::string& initialPath) {
    const auto path = host_.openFile(title, {kind.filter, AllFilesFilter}, initialPath);
    if (!path || path->empty()) return std::nullopt;
    return path;
}

std::optional<std::string> FileCommands::askSavePath(const std::string& title, const FileKind& kind,
                                                     const std::string& initialPath, bool withExtension) {
    const auto choice = host_.saveFile(title, {kind.filter, AllFilesFilter}, initialPath);
    if (!choice || choice->path.empty()) return std::nullopt;
    if (!withExtension) return choice->path;
    return ensureExtension(choice->path, kind.extension, kind.rule, choice->filterIndex == 0);
}

std::optional<Bytes> FileCommands::readFile(const std::string& path, std::size_t maxBytes) {
    Bytes bytes;
    std::string error;
    if (readFileHead(path, maxBytes, bytes, error)) return bytes;
    host_.message("Error!", "Cannot open " + path + ": " + error);
    return std::nullopt;
}

bool FileCommands::writeFile(const std::string& path, const Bytes& bytes) {
    std::string error;
    if (writeFileAtomic(path, bytes, error)) return true;
    host_.message("Error!", "Cannot save " + path + ": " + error);
    return false;
}

Redraw FileCommands::readProjectFile() {
    const auto path = askOpenPath("Open project (.proj)", ProjectFiles, ws_.projectPath);
    if (!path) return RedrawNothing;
    const auto bytes = readFile(*path, ProjectFileSize);
    if (!bytes) return RedrawNothing;
    if (applyProjectFile(ws_, *bytes) == ReadResult::WrongMagic) {
        host_.message("Error!", "This file is not project PXW!");
        return RedrawNothing;
    }
    ws_.projectPath = *path;
    view_.setText(TextField::Project, "Project: " + fileNamePart(*path));
    return RefreshViews | RedrawColorSwatches;
}

void FileCommands::writeProjectFile(bool askForName) {
    // "Save As..." asks; "Save" uses the project's path, which the extension
    // rule reaches too (a project opened as "game" is saved as "game.proj").
    std::string name = askForName ? askSavePath("Save project (.proj)", ProjectFiles, ws_.projectPath).value_or("")
                                  : ws_.projectPath;
    if (name.empty()) return;
    name = ensureExtension(name, ProjectFiles.extension, ProjectFiles.rule, true);
    if (!writeFile(name, projectFileBytes(ws_))) return;
    ws_.projectPath = name;
    view_.setText(TextField::Project, "Project: " + fileNamePart(name));
}

Redraw FileCommands::readFontFile() {
    FontSlot& slot = ws_.current();
    const auto path = askOpenPath("Load font (.fnt)", FontFiles, slot.filePath);
    if (!path) return RedrawNothing;
    const auto bytes = readFile(*path, FontFileSize);
    if (!bytes) return RedrawNothing;
    slot.fileName = fileNamePart(*path);
    slot.filePath = *path;
    applyFontFile(ws_, *bytes);
    view_.setText(TextField::Font, "Font: " + slot.fileName);
    return RefreshViews;
}

void FileCommands::writeFontFile() {
    const auto path = askSavePath("Save font (.fnt)", FontFiles, ws_.current().filePath);
    if (path) writeFile(*path, fontFileBytes(ws_));
}

bool FileCommands::saveFontRange(int from, int to) {
    if (to < from) {
        host_.message("Error...", "The range FROM must be less than the range TO !");
        return false;
    }
    const Bytes bytes = fontRangeBytes(ws_, from, to);
    // The range's raw bytes are saved under the name exactly as chosen.
    const auto path = askSavePath("Save font (.fnt)", FontFiles, {}, false);
    return path && writeFile(*path, bytes);
}

Redraw FileCommands::readSetFile() {
    const auto path = askOpenPath("Load set (.set)", SetFiles);
    if (!path) return RedrawNothing;
    const auto bytes = readFile(*path, SetFileSize);
    if (!bytes) return RedrawNothing;
    if (applySetFile(ws_, *bytes) == ReadResult::WrongMagic) {
        host_.message("Error!", "This file is not PXW set data!");
        return RedrawNothing;
    }
    return RefreshViews;
}

Redraw FileCommands::readSetsFile() {
    const auto path = askOpenPath("Load sets (.sets)", SetsFiles);
    if (!path) return RedrawNothing;
    const auto bytes = readFile(*path, SetsFileSize);
    if (!bytes) return RedrawNothing;
    if (applySetsFile(ws_, *bytes) == ReadResult::WrongMagic) {
        host_.message("Error!", "This file is not PXW sets data!");
        return RedrawNothing;
    }
    return RefreshViews;
}

void FileCommands::writeSetFile() {
    if (const auto path = askSavePath("Save set (.set)", SetFiles)) writeFile(*path, setFileBytes(ws_));
}

void FileCommands::writeSetsFile() {
    if (const auto path = askSavePath("Save all sets (.sets)", SetsFiles)) writeFile(*path, setsFileBytes(ws_));
}

void FileCommands::exportSetBinary() {
    if (const auto path = askSavePath("Save set to bin (.bin)", SetBinFiles)) writeFile(*path, setBinaryBytes(ws_));
}

Redraw FileCommands::readColorFile() {
    const auto path = askOpenPath("Load colors (.col)", ColorFiles);
    if (!path) return RedrawNothing;
    const auto bytes = readFile(*path, ColorFileSize);
    if (!bytes) return RedrawNothing;
    if (applyColorFile(ws_.colors, *bytes) == ReadResult::WrongMagic) {
        host_.message("Error!", "This file is not PXW color data!");
        return RedrawNothing;
    }
    return RedrawColorSwatches | RefreshViews;
}

void FileCommands::writeColorFile() {
    if (const auto path = askSavePath("Save colors (.col)", ColorFiles)) writeFile(*path, colorFileBytes(ws_.colors));
}

bool FileCommands::saveExportText(const std::vector<std::string>& lines) {
    const auto path = askSavePath("Save export font (.txt)", TextFiles);
    return path && writeFile(*path, textFileBytes(lines));
}

bool FileCommands::saveFontImage(const RgbImage& picture, bool png) {
    // The PNG dialog's title names ".bmp" too: it is the program's own text.
    const auto path = png ? askSavePath("Save font to image PNG format (.bmp)", PngFiles)
                          : askSavePath("Save font to image BMP format (.bmp)", BmpFiles);
    if (!path) return false;
    Bytes bytes;
    if (png) {
        std::string error;
        if (!encodePng(picture, bytes, &error)) {
            host_.message("Error!", "Cannot save " + *path + ": " + error);
            return false;
        }
    } else {
        bytes = encodeBmp(picture);
    }
    return writeFile(*path, bytes);
}

}  // namespace pw
