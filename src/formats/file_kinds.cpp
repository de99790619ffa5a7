/*
 * Holds one FileKind descriptor for each FileKindId, in id order, and answers questions about
 * them: the descriptor of an id, the kind named by a key, the keys that have a capability, a magic
 * as text, and the kind of a file from its name or first bytes. Compile-time checks keep the table
 * complete and its order matching the ids, so fileKind can index it directly.
 */
#include "formats/file_kinds.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "formats/bmp_codec.h"
#include "formats/byte_io.h"
#include "formats/color_file.h"
#include "formats/font_file.h"
#include "formats/picture_signatures.h"
#include "formats/project_file.h"
#include "formats/set_files.h"
#include "formats/view_file.h"
#include "formats/view_map_block.h"

namespace pw {

const char* const AllFilesFilter = "All files (*.*)";

namespace {

// Pictures are read whole; the largest one a reader accepts is far smaller.
constexpr std::size_t MaxPictureFile = 64u << 20;

constexpr auto Always = ExtensionRule::Always;

// These adapters give the colour file and the picture encoders the signatures that a descriptor's
// read, write and encode fields take; encodeBmp cannot refuse, so its adapter always reports done.
Outcome readColors(Workspace& ws, const Bytes& bytes) { return applyColorFile(ws.colors, bytes); }
Bytes writeColors(const Workspace& ws) { return colorFileBytes(ws.colors); }
Outcome encodePngPicture(const RgbImage& image, Bytes& out) { return encodePng(image, out); }
Outcome encodeBmpPicture(const RgbImage& image, Bytes& out) {
    out = encodeBmp(image);
    return Outcome::done();
}

// A field a descriptor leaves out keeps its default; a kind whose magic is 0 is never recognised
// by identifyFile from its content, only by its extension.
constexpr FileKind Kinds[] = {
    {.id = FileKindId::Font, .key = "fnt", .name = "font", .filter = "Font (*.fnt)", .extension = ".fnt",
     .maxBytes = FontFileSize, .can = ReadDocument | WriteDocument | OpenInEditor | ConvertFrom | ConvertTo,
     .read = applyFontFile, .write = fontFileBytes, .openTitle = "Load font (.fnt)",
     .saveTitle = "Save font (.fnt)", .opens = OpenEffect::CurrentSlot},
    {.id = FileKindId::Set, .key = "set", .name = "set", .filter = "Set (*.set)", .extension = ".set",
     .magic = SetFileMagic, .maxBytes = SetFileSize, .can = ReadDocument | WriteDocument | OpenInEditor,
     .read = applySetFile, .write = setFileBytes, .openTitle = "Load set (.set)", .saveTitle = "Save set (.set)",
     .wrongMagicTitle = "Error!", .wrongMagicText = "This file is not PXW set data!", .opens = OpenEffect::Sets},
    {.id = FileKindId::Sets, .key = "sets", .name = "sets file", .filter = "Sets (*.sets)", .extension = ".sets",
     .magic = SetsFileMagic, .maxBytes = SetsFileSize,
     .can = ReadDocument | WriteDocument | OpenInEditor | ConvertTo, .read = applySetsFile,
     .write = setsFileBytes, .openTitle = "Load sets (.sets)", .saveTitle = "Save all sets (.sets)",
     .wrongMagicTitle = "Error!", .wrongMagicText = "This file is not PXW sets data!", .opens = OpenEffect::Sets},
    // The raw glyph bytes of a set's or a screen region's characters.
    {.id = FileKindId::Glyphs, .key = "bin", .name = "glyph bytes", .filter = "Set bin (*.bin)",
     .extension = ".bin", .can = ConvertTo, .saveTitle = "Save set to bin (.bin)"},
    {.id = FileKindId::Colors, .key = "col", .name = "colour file", .filter = "Text (*.col)", .extension = ".col",
     .rule = Always, .magic = ColorFileMagic, .maxBytes = ColorFileSize,
     .can = ReadDocument | WriteDocument | OpenInEditor | ConvertTo, .read = readColors, .write = writeColors,
     .openTitle = "Load colors (.col)", .saveTitle = "Save colors (.col)", .wrongMagicTitle = "Error!",
     .wrongMagicText = "This file is not PXW color data!", .opens = OpenEffect::Colors},
    {.id = FileKindId::Project, .key = "proj", .name = "project", .filter = "Project (*.proj)",
     .extension = ".proj", .rule = Always, .magic = ProjectFileMagic, .maxBytes = ProjectFileSize + RowFontsTrailerSize,
     .can = ReadDocument | WriteDocument | OpenInEditor | ConvertFrom, .read = applyProjectFile,
     .write = projectFileBytes, .openTitle = "Open project (.proj)", .saveTitle = "Save project (.proj)",
     .wrongMagicTitle = "Error!", .wrongMagicText = "This file is not project PXW!", .opens = OpenEffect::Project},
    {.id = FileKindId::View, .key = "ved", .name = "View Editor screen", .filter = "View Editor data (*.ved)",
     .extension = ".ved", .magic = ViewFileMagic, .maxBytes = ViewFileSize + RowFontsTrailerSize,
     .can = ReadDocument | WriteDocument | OpenInEditor | ConvertFrom | ConvertTo, .read = applyViewFile,
     .write = viewFileBytes, .openTitle = "Load View Editor data (.ved)",
     .saveTitle = "Save View Editor data (.ved)", .wrongMagicTitle = "Error...",
     .wrongMagicText = "This file not View Editor data!", .opens = OpenEffect::Screen},
    {.id = FileKindId::Text, .key = "txt", .name = "source text", .filter = "Text (*.txt)", .extension = ".txt",
     .rule = Always, .saveTitle = "Save export font (.txt)"},
    // The PNG dialog's title names ".bmp" too: it is the program's own text.
    {.id = FileKindId::Png, .key = "png", .name = "PNG picture", .filter = "PNG Image (*.png)",
     .extension = ".png", .maxBytes = MaxPictureFile, .can = ConvertFrom | ConvertTo, .decode = decodePng,
     .encode = encodePngPicture, .saveTitle = "Save font to image PNG format (.bmp)"},
    {.id = FileKindId::Bmp, .key = "bmp", .name = "BMP picture", .filter = "BMP Image (*.bmp)",
     .extension = ".bmp", .maxBytes = MaxPictureFile, .can = ConvertFrom | ConvertTo, .decode = decodeBmp,
     .encode = encodeBmpPicture, .saveTitle = "Save font to image BMP format (.bmp)"},
    // An Atari program that shows a screen; the converter alone writes it.
    {.id = FileKindId::Xex, .key = "xex", .name = "Atari program", .filter = "Atari executable (*.xex)",
     .extension = ".xex", .rule = Always, .can = ConvertTo},
};

// Each id has its descriptor, at its own place: fileKind() indexes the table.
constexpr bool everyIdInPlace() {
    // A table with too few or too many entries, or with one out of place, fails the build at the
    // static_assert below.
    if (std::size(Kinds) != FileKindCount) return false;
    for (std::size_t i = 0; i < FileKindCount; ++i)
        if (static_cast<std::size_t>(Kinds[i].id) != i) return false;
    return true;
}
static_assert(everyIdInPlace(), "every FileKindId needs its descriptor, in the order of the ids");

constexpr bool everyDescriptorWhole() {
    // One descriptor that descriptorFault reports is enough to fail the whole table.
    for (const FileKind& k : Kinds)
        if (descriptorFault(k)) return false;
    return true;
}
// The sanitizers make a function's address no constant, so their builds leave
// this to the test that checks every descriptor of the table.
#ifndef PIXELWICK_SANITIZED
static_assert(everyDescriptorWhole(), "a descriptor lacks a field its flags need: see descriptorFault");
#endif

// Each char goes through unsigned char, since std::tolower is undefined for negative values other
// than EOF.
std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::span<const FileKind> fileKinds() { return Kinds; }

// Indexing by the id is valid because everyIdInPlace holds for the table.
const FileKind& fileKind(FileKindId id) { return Kinds[static_cast<std::size_t>(id)]; }

// An exact, case-sensitive match on the key; an unknown key gives nullptr.
const FileKind* findFileKind(std::string_view key) {
    for (const FileKind& k : Kinds)
        if (key == k.key) return &k;
    return nullptr;
}

// Joins the keys with commas and puts "or" before the last. The kinds that can be converted from
// give "fnt, proj, ved, png or bmp"; one kind gives its key alone, and none gives an empty string.
std::string kindKeys(Capability c) {
    std::string list, last;
    for (const FileKind& k : Kinds) {
        if (!k.has(c)) continue;
        // last holds back each key until the next matching kind shows it is not the final one.
        if (!last.empty()) list += list.empty() ? last : ", " + last;
        last = k.key;
    }
    return list.empty() ? last : list + " or " + last;
}

std::string magicText(const FileKind& kind) {
    if (kind.magic == 0) return {};
    std::string text(4, ' ');
    // text[0] is the long's low byte, the inverse of magicLong, so the four characters come back
    // in the order they were written.
    for (int i = 0; i < 4; ++i) text[i] = static_cast<char>((static_cast<std::uint32_t>(kind.magic) >> (8 * i)) & 0xFF);
    return text;
}

// The extension wins over the content: a file named x.fnt is taken as a font whatever its bytes
// hold.
const FileKind* identifyFile(std::string_view path, const Bytes& head) {
    const std::string name = fileNamePart(std::string(path));
    const std::size_t dot = name.find_last_of('.');
    // dot > 0 keeps a name such as ".fnt", with nothing before its only dot, from counting as
    // having an extension.
    if (dot != std::string::npos && dot > 0) {
        // Lower-cased, so "A.FNT" matches ".fnt".
        const std::string extension = lowerCase(std::string_view(name).substr(dot));
        for (const FileKind& k : Kinds)
            if (extension == k.extension) return &k;
    }
    ByteReader in(head);
    // A head shorter than 4 bytes gives 0, which matches nothing because kinds with magic 0 are
    // skipped.
    const std::int32_t start = head.size() >= 4 ? in.readLong() : 0;
    for (const FileKind& k : Kinds)
        if (k.magic != 0 && k.magic == start) return &k;
    // Pictures are tried last, by their signatures, for files with neither a known extension nor a
    // known magic.
    if (hasPngSignature(head)) return &fileKind(FileKindId::Png);
    if (hasBmpSignature(head)) return &fileKind(FileKindId::Bmp);
    return nullptr;
}

}  // namespace pw
