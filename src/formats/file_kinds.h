// Every kind of file the program reads or writes, described once: its key and
// name, the file dialogs' filter and default extension with its rule, its
// magic, the most bytes its reader uses, what it can do, its reader and
// writer, the editor's texts for it and what opening it changes. The editor's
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

// Count is no kind: the table holds one descriptor for each id before it.
enum class FileKindId { Font, Set, Sets, Glyphs, Colors, Project, View, Text, Png, Bmp, Xex, Count };
constexpr std::size_t FileKindCount = static_cast<std::size_t>(FileKindId::Count);

// What a kind can do, as flags of FileKind::can.
enum Capability : unsigned {
    ReadDocument = 1u << 0,   // read into the workspace by read
    WriteDocument = 1u << 1,  // written from the workspace by write
    OpenInEditor = 1u << 2,   // the editor's Load commands, start-up and drops open it
    ConvertFrom = 1u << 3,    // the converter's INPUT
    ConvertTo = 1u << 4,      // the converter's OUTPUT besides the text formats
};

// What opening a kind in the editor changes beyond the document it reads.
enum class OpenEffect {
    None,        // the editor does not open it
    CurrentSlot, // a font: the current slot takes its name and path, its dialogs start there
    Project,     // the project takes its path, its dialogs start there; the swatches follow
    Colors,      // the swatches follow
    Sets,        // the set views follow
    Screen,      // the View Editor's map; a file named at start-up or dropped opens the View Editor
};

struct FileKind {
    FileKindId id;
    const char* key;        // "fnt": the converter's name for it, its extension without the dot
    const char* name;       // "font": how a message names it
    const char* filter;     // the dialogs' own filter, offered before "All files (*.*)"
    const char* extension;  // a save's default extension, with its dot
    ExtensionRule rule = ExtensionRule::WhenFormatFilter;
    std::int32_t magic = 0;     // the long at its start, as the reader compares it; 0: none
    std::size_t maxBytes = 0;   // the most bytes a reader uses; 0: never read
    unsigned can = 0;           // Capability flags
    // A document's file: read into the workspace, written from it.
    Outcome (*read)(Workspace& ws, const Bytes& bytes) = nullptr;
    Bytes (*write)(const Workspace& ws) = nullptr;
    // A picture: decoded into pixels, encoded from them.
    Outcome (*decode)(const std::uint8_t* data, std::size_t size, RgbImage& out) = nullptr;
    Outcome (*encode)(const RgbImage& image, Bytes& out) = nullptr;
    // The editor's texts: its open and save dialogs' titles, and the message
    // for a file without the kind's magic (else the reader's reason is shown).
    const char* openTitle = nullptr;
    const char* saveTitle = nullptr;
    const char* wrongMagicTitle = nullptr;
    const char* wrongMagicText = nullptr;
    OpenEffect opens = OpenEffect::None;

    constexpr bool has(Capability c) const { return (can & c) != 0; }
};

// What a descriptor lacks for what it says it can do, in words; nullptr when
// it is whole. The table is checked with it when the program is built.
constexpr const char* descriptorFault(const FileKind& k) {
    if (!k.key || !k.name || !k.filter || !k.extension) return "a kind needs its key, name, filter and extension";
    if (k.has(ReadDocument) != (k.read != nullptr)) return "a kind reads a document exactly when it has a reader";
    if (k.has(WriteDocument) != (k.write != nullptr)) return "a kind writes a document exactly when it has a writer";
    if (k.has(WriteDocument) && !k.saveTitle) return "a kind the editor saves needs its save dialog's title";
    if ((k.read || k.decode) && k.maxBytes == 0) return "a kind that is read needs the most bytes its reader uses";
    if (k.magic != 0 && !k.read) return "a magic is for a reader to compare";
    if (k.has(OpenInEditor) != (k.opens != OpenEffect::None)) return "a kind the editor opens says what opening it changes";
    if (k.has(OpenInEditor) && (!k.read || !k.openTitle)) return "a kind the editor opens needs a reader and an open title";
    if (k.has(OpenInEditor) && k.magic != 0 && (!k.wrongMagicTitle || !k.wrongMagicText))
        return "a kind the editor opens by its magic needs the wrong-magic title and message";
    if ((k.wrongMagicTitle != nullptr) != (k.wrongMagicText != nullptr))
        return "a wrong-magic message needs its title and a title its message";
    if (k.has(ConvertFrom) && !k.read && !k.decode) return "a kind the converter reads needs a reader or a decoder";
    return nullptr;
}

// The second filter of every file dialog.
extern const char* const AllFilesFilter;

std::span<const FileKind> fileKinds();
const FileKind& fileKind(FileKindId id);
// The kind with this key, or nullptr.
const FileKind* findFileKind(std::string_view key);

// The keys of the kinds that can c, in the table's order, as a message lists
// them: "fnt, proj, ved, png or bmp".
std::string kindKeys(Capability c);

// The magic as its four characters ("FPRJ"); empty for a kind without one.
std::string magicText(const FileKind& kind);

// Which kind a file is: the kind of its extension (in any case), else the
// kind whose magic its first bytes hold; nullptr when neither says.
const FileKind* identifyFile(std::string_view path, const Bytes& head);

}  // namespace pw
