#include "fuzz_targets.h"

#include <cstring>
#include <vector>

#include "assets/png_codec.h"
#include "formats/file_kinds.h"
#include "imports/picture_import.h"
#include "imports/screen_import.h"
#include "formats/project_file.h"
#include "model/packed_font.h"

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
    // A reader either keeps the file or refuses it, for its magic or for a
    // rule its content breaks, and then changes nothing.
    if (!read && read.failure() != Outcome::Failure::WrongMagic && read.failure() != Outcome::Failure::Refused)
        return "the reader refused for another reason than its magic or its content";
    if (!read && read.failure() == Outcome::Failure::Refused && read.reason().empty())
        return "the reader refused its content without a reason";
    if (!read && projectFileBytes(ws) != projectFileBytes(startDocument())) return "a refused file changed the document";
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

// A picture of a screen from the bytes: the first picks the scale, the mode
// and the options, the next two the size in cells (at scale 1 up to one past
// the map; larger scales stay small, to keep the runs fast),
// and the rest, over and over, the Atari pixels (or pairs): mostly the
// mode's colours, some stray ones, and now and then a block that is not one
// colour. A start font, when asked for, is the same bytes over and over, so
// it has few blank codes and the cells must merge.
std::string readScreen(const std::uint8_t* d, std::size_t n) {
    if (n < 4) return {};
    const int a = 1 + (d[0] & 3);
    ScreenImportOptions options;
    options.scale = a;
    options.multicolour = (d[0] & 4) != 0;
    options.nearestColour = (d[0] & 8) != 0;
    options.exact = (d[0] & 16) != 0;
    options.refine = (d[0] & 128) == 0;
    PackedFont start{};
    for (std::size_t k = 0; k < start.size(); ++k) start[k] = d[(3 + k) % n];
    if (d[0] & 32) options.startFont = &start;
    const int columns = 1 + d[1] % (a == 1 ? ViewWidth + 1 : 16), rows = 1 + d[2] % (a == 1 ? ViewHeight + 1 : 12);
    const int width = 8 * a * columns + (d[0] & 64 ? 1 : 0), height = 8 * a * rows;
    const ColorRegisters colors;
    const int modeRegs[2][4] = {{ColorBak, ColorLum, ColorBak, ColorLum}, {ColorBak, ColorPf0, ColorPf1, ColorPf2}};
    auto rgb = [](DisplayColor c) {
        return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                   static_cast<std::uint8_t>(c.blue())};
    };
    RgbImage picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    const int step = options.multicolour ? 2 : 1;
    const std::size_t period = n - 3;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            const std::size_t block = static_cast<std::size_t>(py / a) * (width / (step * a) + 1) + px / (step * a);
            const std::uint8_t pick = d[3 + block % period];
            Rgb c = pick < 0xE0 ? rgb(colors.display(modeRegs[options.multicolour][pick & 3]))
                                : Rgb{pick, static_cast<std::uint8_t>(pick * 3), 40};
            if (pick == 0xFF && px % (step * a) == step * a - 1) c = Rgb{1, 2, 3};
            picture.setPixel(px, py, c);
        }

    ScreenImport result;
    const Outcome imported = importScreenPicture(picture, colors, options, result);
    const bool ok = imported.ok();
    if (ok != imported.reason().empty()) return "the screen import's answer and its message disagree";
    if (!ok) return {};
    if (result.columns != columns || result.rows != rows) return "the screen import's size is not the picture's";
    for (int x = 0; x < ViewWidth; ++x)
        for (int y = 0; y < ViewHeight; ++y)
            if ((result.map[x][y] == EmptyCell) != (x >= columns || y >= rows))
                return "a cell of the picture is empty, or one outside it is not";
    const ScreenImportReport& r = result.report;
    if (r.codesUsed < 1 || r.codesUsed > GlyphCount || r.codesUsed > r.distinctCells ||
        (r.cellsChanged == 0 && r.codesUsed != r.distinctCells))
        return "the screen import's count of codes is wrong";
    if (r.cellsChanged < 0 || r.cellsChanged > columns * rows || r.atariPixelsChanged > 64L * r.cellsChanged ||
        r.worstCount > 64 || (r.cellsChanged == 0) != (r.worstColumn < 0) || (options.exact && r.cellsChanged != 0))
        return "the screen import's report is out of range";
    for (int k = 0; options.startFont && k < GlyphCount * 8; k += 8) {
        const bool blank = std::all_of(start.begin() + k, start.begin() + k + 8, [](std::uint8_t b) { return b == 0; });
        if (!blank && !std::equal(start.begin() + k, start.begin() + k + 8, result.font.begin() + k))
            return "the screen import changed a character of the start font";
    }
    Workspace ws = startDocument();
    ws.fontBuffer = result.font;
    unpackFont(ws, ws.currentSlot);
    ws.view = result.map;
    std::string broken = checkDocument(ws);
    return broken.empty() ? selectionChanged(ws) : broken;
}

// Every kind of file that has a reader or a decoder is a target under its
// key; the picture import and the screen import are two more.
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
    targets.push_back({"screen", readScreen});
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
    for (int y = 0; y < ViewHeight; ++y)
        if (ws.view.rowFont(y) < FollowsCurrentSlot || ws.view.rowFont(y) > SlotCount) return "a row's font is not 0..10";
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
