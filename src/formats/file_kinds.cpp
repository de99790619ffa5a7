#include "formats/file_kinds.h"

#include <algorithm>
#include <cctype>

#include "formats/bmp_codec.h"
#include "formats/byte_io.h"
#include "formats/color_file.h"
#include "formats/font_file.h"
#include "formats/picture_signatures.h"
#include "formats/project_file.h"
#include "formats/set_files.h"
#include "formats/view_file.h"

namespace pw {

const char* const AllFilesFilter = "All files (*.*)";

namespace {

// Pictures are read whole; the largest one a reader accepts is far smaller.
constexpr std::size_t MaxPictureFile = 64u << 20;

constexpr auto WhenFilter = ExtensionRule::WhenFormatFilter;
constexpr auto Always = ExtensionRule::Always;

Outcome readColors(Workspace& ws, const Bytes& bytes) { return applyColorFile(ws.colors, bytes); }
Bytes writeColors(const Workspace& ws) { return colorFileBytes(ws.colors); }
Outcome encodePngPicture(const RgbImage& image, Bytes& out) { return encodePng(image, out); }
Outcome encodeBmpPicture(const RgbImage& image, Bytes& out) {
    out = encodeBmp(image);
    return Outcome::done();
}

const FileKind Kinds[] = {
    {FileKindId::Font, "fnt", "font", "Font (*.fnt)", ".fnt", WhenFilter, 0, FontFileSize, applyFontFile,
     fontFileBytes, nullptr, nullptr},
    {FileKindId::Set, "set", "set", "Set (*.set)", ".set", WhenFilter, SetFileMagic, SetFileSize, applySetFile,
     setFileBytes, nullptr, nullptr},
    {FileKindId::Sets, "sets", "sets file", "Sets (*.sets)", ".sets", WhenFilter, SetsFileMagic, SetsFileSize,
     applySetsFile, setsFileBytes, nullptr, nullptr},
    // The raw glyph bytes of a set's or a screen region's characters.
    {FileKindId::Glyphs, "bin", "glyph bytes", "Set bin (*.bin)", ".bin", WhenFilter, 0, 0, nullptr, nullptr,
     nullptr, nullptr},
    {FileKindId::Colors, "col", "colour file", "Text (*.col)", ".col", Always, ColorFileMagic, ColorFileSize,
     readColors, writeColors, nullptr, nullptr},
    {FileKindId::Project, "proj", "project", "Project (*.proj)", ".proj", Always, ProjectFileMagic, ProjectFileSize,
     applyProjectFile, projectFileBytes, nullptr, nullptr},
    {FileKindId::View, "ved", "View Editor screen", "View Editor data (*.ved)", ".ved", WhenFilter, ViewFileMagic,
     ViewFileSize, applyViewFile, viewFileBytes, nullptr, nullptr},
    {FileKindId::Text, "txt", "source text", "Text (*.txt)", ".txt", Always, 0, 0, nullptr, nullptr, nullptr,
     nullptr},
    {FileKindId::Png, "png", "PNG picture", "PNG Image (*.png)", ".png", WhenFilter, 0, MaxPictureFile, nullptr,
     nullptr, decodePng, encodePngPicture},
    {FileKindId::Bmp, "bmp", "BMP picture", "BMP Image (*.bmp)", ".bmp", WhenFilter, 0, MaxPictureFile, nullptr,
     nullptr, decodeBmp, encodeBmpPicture},
    // An Atari program that shows a screen; the converter writes it.
    {FileKindId::Xex, "xex", "Atari program", "Atari executable (*.xex)", ".xex", Always, 0, 0, nullptr, nullptr,
     nullptr, nullptr},
};

std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::span<const FileKind> fileKinds() { return Kinds; }

const FileKind& fileKind(FileKindId id) {
    for (const FileKind& k : Kinds)
        if (k.id == id) return k;
    return Kinds[0];  // every id has its row
}

const FileKind* findFileKind(std::string_view key) {
    for (const FileKind& k : Kinds)
        if (key == k.key) return &k;
    return nullptr;
}

std::string magicText(const FileKind& kind) {
    if (kind.magic == 0) return {};
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i) text[i] = static_cast<char>((static_cast<std::uint32_t>(kind.magic) >> (8 * i)) & 0xFF);
    return text;
}

const FileKind* identifyFile(std::string_view path, const Bytes& head) {
    const std::string name = fileNamePart(std::string(path));
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) {
        const std::string extension = lowerCase(std::string_view(name).substr(dot));
        for (const FileKind& k : Kinds)
            if (extension == k.extension) return &k;
    }
    ByteReader in(head);
    const std::int32_t start = head.size() >= 4 ? in.readLong() : 0;
    for (const FileKind& k : Kinds)
        if (k.magic != 0 && k.magic == start) return &k;
    if (hasPngSignature(head)) return &fileKind(FileKindId::Png);
    if (hasBmpSignature(head)) return &fileKind(FileKindId::Bmp);
    return nullptr;
}

}  // namespace pw
