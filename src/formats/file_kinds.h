// Every kind of file the program reads or writes, described once: its key and
// name, the file dialogs' filter and default extension with its rule, its
// magic, the most bytes its reader uses, its reader and writer. The editor's
// file commands, the View Editor, the converter, files named on the command
// line or dropped on a window, and the fuzz targets all read this table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "assets/png_codec.h"
#include "formats/file_access.h"
#include "formats/file_names.h"
#include "model/workspace.h"

namespace pw {

enum class FileKindId { Font, Set, Sets, Glyphs, Colors, Project, View, Text, Png, Bmp, Xex };

struct FileKind {
    FileKindId id;
    const char* key;        // "fnt": the converter's name for it, its extension without the dot
    const char* name;       // "font": how a message names it
    const char* filter;     // the dialogs' own filter, offered before "All files (*.*)"
    const char* extension;  // a save's default extension, with its dot
    ExtensionRule rule;
    std::int32_t magic;     // the long at its start, as the reader compares it; 0: none
    std::size_t maxBytes;   // the most bytes a reader uses; 0: never read
    // A document's file: read into the workspace, written from it.
    Outcome (*read)(Workspace& ws, const Bytes& bytes);
    Bytes (*write)(const Workspace& ws);
    // A picture: decoded into pixels, encoded from them.
    Outcome (*decode)(const std::uint8_t* data, std::size_t size, RgbImage& out);
    Outcome (*encode)(const RgbImage& image, Bytes& out);
};

// The second filter of every file dialog.
extern const char* const AllFilesFilter;

std::span<const FileKind> fileKinds();
const FileKind& fileKind(FileKindId id);
// The kind with this key, or nullptr.
const FileKind* findFileKind(std::string_view key);

// The magic as its four characters ("FPRJ"); empty for a kind without one.
std::string magicText(const FileKind& kind);

// Which kind a file is: the kind of its extension (in any case), else the
// kind whose magic its first bytes hold; nullptr when neither says.
const FileKind* identifyFile(std::string_view path, const Bytes& head);

}  // namespace pw
