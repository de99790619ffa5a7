#include "fuzz_targets.h"

#include <cstring>
#include <vector>

#include "assets/png_codec.h"
#include "formats/file_kinds.h"
#include "formats/picture_import.h"

namespace pw::fuzz {

namespace {

// The document the readers start from: the program just started, with a
// selection a reader must not touch.
Workspace& startDocument() {
    static Workspace ws = [] {
        Workspace w;
        initStartupWorkspace(w);
        w.currentSlot = 4;
        w.currentSet = 77;
        w.editedChar = 5;
        w.pickedChar = 9;
        return w;
    }();
    return ws;
}

std::string selectionChanged(const Workspace& ws) {
    if (ws.currentSlot != 4 || ws.currentSet != 77 || ws.editedChar != 5 || ws.pickedChar != 9)
        return "the selection changed";
    return {};
}

std::string readDocument(const FileKind& kind, const std::uint8_t* data, std::size_t size) {
    Workspace ws = startDocument();
    const Bytes bytes(data, data + size);
    const Outcome read = kind.read(ws, bytes);
    // A reader either keeps the file or refuses it for its magic, and then changes nothing.
    if (!read && !read.isWrongMagic()) return "the reader refused for another reason than its magic";
    std::string broken = checkDocument(ws);
    return broken.empty() ? selectionChanged(ws) : broken;
}

std::string readPicture(const RgbImage& picture) {
    for (bool multicolour : {false, true}) {
        PackedFont font{};
        const Outcome imported = importFontPicture(picture, ColorRegisters{}, multicolour, font);
        if (imported.ok() != imported.reason().empty())
            return "the picture import's answer and its message disagree";
    }
    return {};
}

std::string decodedPicture(const Outcome& decoded, const RgbImage& image) {
    if (!decoded) return image.empty() ? std::string() : "a refused picture left pixels behind";
    if (image.width <= 0 || image.height <= 0 || image.width > MaxDecodedImageSide ||
        image.height > MaxDecodedImageSide ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3)
        return "a decoded picture's size and pixels disagree";
    return readPicture(image);
}

// The picture import itself: the first byte picks the size, the rest are
// pixels, each one of the start-up colours or a stray one.
std::string importPicture(const std::uint8_t* d, std::size_t n) {
    if (n == 0) return std::string();
    const int a = 1 + d[0] % 4;
    const int width = 256 * a + (d[0] & 0x40 ? 1 : 0), height = (d[0] & 0x80 ? 64 : 32) * a;
    const ColorRegisters colors;
    RgbImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    for (int i = 0; i < width * height; ++i) {
        const std::uint8_t pick = static_cast<std::size_t>(i) + 1 < n ? d[i + 1] : 0;
        const DisplayColor c = pick % 8 < 6 ? colors.display(1 + pick % 8) : DisplayColor{pick * 0x010101u};
        image.setPixel(i % width, i / width,
                       Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                           static_cast<std::uint8_t>(c.blue())});
    }
    return readPicture(image);
}

// Every kind of file that has a reader or a decoder is a target under its
// key; the picture import is one more.
std::vector<Target> makeTargets() {
    std::vector<Target> targets;
    for (const FileKind& kind : fileKinds()) {
        if (kind.read) {
            targets.push_back(
                {kind.key, [&kind](const std::uint8_t* d, std::size_t n) { return readDocument(kind, d, n); }});
        } else if (kind.decode) {
            targets.push_back({kind.key, [&kind](const std::uint8_t* d, std::size_t n) {
                                   RgbImage image;
                                   const Outcome decoded = kind.decode(d, n, image);
                                   return decodedPicture(decoded, image);
                               }});
        }
    }
    targets.push_back({"picture", importPicture});
    return targets;
}

}  // namespace

std::span<const Target> targets() {
    static const std::vector<Target> all = makeTargets();
    return all;
}

const Target* findTarget(const std::string& name) {
    for (const Target& t : targets())
        if (name == t.name) return &t;
    return nullptr;
}

std::string checkDocument(const Workspace& ws) {
    for (int n = 1; n <= SlotCount; ++n)
        for (const Glyph& g : ws.slot(n).glyphs) {
            // Eight pixels at a time: any bit above the lowest of a byte is a value above 1.
            std::uint64_t column;
            for (const auto& c : g.pixel) {
                std::memcpy(&column, c.data(), sizeof column);
                if (column & 0xFEFEFEFEFEFEFEFEull) return "a pixel is neither 0 nor 1";
            }
        }
    for (int s = 1; s <= SetCount; ++s)
        for (const std::int32_t cell : ws.set(s).cells)
            if (cell < EmptyCell || cell >= GlyphCount) return "a set cell is no character code";
    for (const auto& column : ws.view)
        for (const std::int32_t cell : column)
            if (cell < EmptyCell || cell >= GlyphCount) return "a view cell is no character code";
    for (int reg = ColorLum; reg <= ColorPf3; ++reg) {
        if (ws.colors.reg[reg].value < 0 || ws.colors.reg[reg].value > 255) return "a register value is not 0..255";
        if (ws.colors.reg[reg].display.value > 0xFFFFFFu) return "a display colour has a fourth byte";
    }
    if (ws.currentSlot < 1 || ws.currentSlot > SlotCount) return "the current slot is not 1..10";
    if (ws.currentSet < 1 || ws.currentSet > SetCount) return "the current set is not 1..100";
    if (ws.editedChar < NoChar || ws.editedChar >= GlyphCount) return "the edited character is not -1..127";
    if (ws.pickedChar < 0 || ws.pickedChar >= GlyphCount) return "the picked character is not 0..127";
    return {};
}

}  // namespace pw::fuzz
