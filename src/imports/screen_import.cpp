/*
 * Turns a picture of a screen into a font and a map of codes. readScreenCells measures the
 * picture, checks that the mode's colours differ and reads every cell into its glyph rows, either
 * exactly or by nearest colour. importScreenRows takes the distinct cells of some rows, keeps the
 * start font's characters that match, gives the rest new characters or merges them into the free
 * codes, assigns codes, writes new glyphs into the font and fills the map along with a report of
 * what changed. spareCodes runs the first two of these steps to tell how much room a band leaves,
 * and screenImage draws a font and map back as a picture.
 */
#include "imports/screen_import.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <unordered_map>
#include <utility>
#include <vector>

#include "imports/cell_clustering.h"
#include "imports/picture_colors.h"
#include "model/code_text.h"
#include "render/glyph_draw.h"
#include "render/surface.h"

namespace pw {

namespace {

// Formats a position as "(x, y)" for messages.
std::string xy(int x, int y) {
    std::string text = "(";
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ")";
    return text;
}

// The colours of the mode, by the value they stand for: a pixel (0, 1) or a
// pair (0..3).
struct ModeColours {
    // regs[v] and rgb[v] are the register and its picture colour for value v; in one-colour mode
    // BAK is 0 and LUM is 1.
    std::vector<int> regs;
    std::vector<Rgb> rgb;

    ModeColours(const ColorRegisters& colors, bool multicolour)
        : regs(multicolour ? std::vector<int>{ColorBak, ColorPf0, ColorPf1, ColorPf2}
                           : std::vector<int>{ColorBak, ColorLum}) {
        for (const int r : regs) rgb.push_back(pictureColor(colors.display(r)));
    }

    // Only an exact match counts; -1 when the colour is none of the mode's.
    int exactValue(Rgb c) const {
        for (std::size_t v = 0; v < rgb.size(); ++v)
            if (rgb[v] == c) return static_cast<int>(v);
        return -1;
    }
    // The nearest colour by squared RGB distance; the earlier one on a tie.
    int nearestValue(Rgb c) const {
        // bestDistance starts at -1 so the first colour always wins, and the strict < keeps the
        // earlier value on equal distance, so a colour exactly between BAK and LUM reads as BAK.
        int best = 0;
        long bestDistance = -1;
        for (std::size_t v = 0; v < rgb.size(); ++v) {
            // Channel differences of at most 255 square and sum to at most 3 x 65025 = 195075,
            // well within long.
            const long dr = c.r - rgb[v].r, dg = c.g - rgb[v].g, db = c.b - rgb[v].b;
            const long d = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(v);
            }
        }
        return best;
    }
    std::string allowed() const {
        std::string text;
        for (std::size_t v = 0; v < regs.size(); ++v) {
            if (v > 0) text += ", ";
            text += std::string(registerName(regs[v])) + " " + hexColor(rgb[v]);
        }
        return text;
    }
    // Compares picture colours, so two registers whose display colours narrow to the same bytes
    // count as a clash.
    std::string clash() const {
        for (std::size_t i = 0; i < regs.size(); ++i)
            for (std::size_t j = i + 1; j < regs.size(); ++j)
                if (rgb[i] == rgb[j])
                    return std::string(registerName(regs[i])) + " and " + registerName(regs[j]) +
                           " have the same colour " + hexColor(rgb[i]) + ", so the picture cannot tell them apart";
        return {};
    }
};

// Reads every cell of the picture row by row into cells, or names the first
// Atari pixel (or pair) whose block is not one colour of the mode.
bool readCells(const RgbImage& picture, const ModeColours& mode, const ScreenImportOptions& options, int columns,
               int rows, std::vector<CellBits>& cells, long& recoloured, std::string& error) {
    const int a = options.scale;
    const int step = options.multicolour ? 2 : 1;  // Atari pixels per block
    const int blockWidth = step * a;
    // The nearest colour of the last picture colour met: pictures are mostly runs.
    Rgb lastColour = mode.rgb[0];
    int lastValue = 0;
    // With nearest colour off every lookup is exact and may give -1; with it on a lookup always
    // gives a mode value, cached for the last colour met.
    auto valueOf = [&](Rgb c) {
        if (!options.nearestColour) return mode.exactValue(c);
        if (!(c == lastColour)) {
            lastColour = c;
            lastValue = mode.nearestValue(c);
        }
        return lastValue;
    };
    auto place = [](int cx, int cy, int x, int y) { return "cell " + xy(cx, cy) + ", pixel " + xy(x, y); };

    // Cells are stored row by row, at index cy * columns + cx.
    cells.assign(static_cast<std::size_t>(columns) * rows, 0);
    recoloured = 0;
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < columns; ++cx) {
            CellBits bits = 0;
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; x += step) {
                    // The block's top-left picture pixel: each cell is 8a pixels across and down,
                    // and each Atari pixel a further a.
                    const int px = 8 * a * cx + a * x, py = 8 * a * cy + a * y;
                    const Rgb first = picture.pixel(px, py);
                    // Taken before the block loop, so every pixel of the block is compared against
                    // the first one's value.
                    const int value = valueOf(first);
                    for (int j = 0; j < a; ++j) {
                        for (int i = 0; i < blockWidth; ++i) {
                            const Rgb c = picture.pixel(px + i, py + j);
                            // Under nearest colour each picture pixel that is not exactly a mode
                            // colour counts as recoloured, the first one included, and a block may
                            // mix colours as long as they share a nearest value.
                            if (options.nearestColour) {
                                const int v = valueOf(c);
                                if (!(c == mode.rgb[v])) ++recoloured;
                                if (v == value) continue;
                                error = place(cx, cy, x, y) + ": its " + std::to_string(blockWidth) + " x " +
                                        std::to_string(a) + " block at " + xy(px, py) + " holds " + hexColor(first) +
                                        " (nearest " + registerName(mode.regs[value]) + ") and " + hexColor(c) +
                                        " (nearest " + registerName(mode.regs[v]) + ")";
                                return false;
                            }
                            // In exact mode the block must be one colour; whether that colour
                            // belongs to the mode is checked after the whole block.
                            if (c == first) continue;
                            error = place(cx, cy, x, y) + ": its " + std::to_string(blockWidth) + " x " +
                                    std::to_string(a) + " block at " + xy(px, py) + " holds two colours, " +
                                    hexColor(first) + " and " + hexColor(c);
                            return false;
                        }
                    }
                    // Reached only in exact mode, since nearestValue never gives -1.
                    if (value < 0) {
                        error = place(cx, cy, x, y) + " at " + xy(px, py) + ": colour " + hexColor(first) +
                                " is none of " + mode.allowed();
                        return false;
                    }
                    // The pixel (or the pair's two bits) at its place in the glyph's rows.
                    bits |= static_cast<CellBits>(value) << (8 * y + 8 - step - x);
                }
            }
            // Glyph row y takes bits 8y..8y+7, so the leftmost one-colour pixel of row 2 lands at
            // bit 16 + 7 = 23.
            cells[static_cast<std::size_t>(cy) * columns + cx] = bits;
        }
    }
    return true;
}

}  // namespace

namespace {

// The picture's size in cells at its scale, or why it is no screen.
bool measurePicture(const RgbImage& picture, int a, int& columns, int& rows, std::string& error) {
    // Checked first, because side = 8a below divides the picture's size.
    if (a < 1 || a > 4) {
        error = "the scale is " + std::to_string(a) + ", not 1..4";
        return false;
    }
    const std::string size = std::to_string(picture.width) + "x" + std::to_string(picture.height);
    // The rgb buffer must hold exactly three bytes for each pixel.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgb.size() != static_cast<std::size_t>(picture.width) * picture.height * 3) {
        error = "the picture is " + size + " and holds no cell";
        return false;
    }
    const int side = 8 * a;
    // At a = 2 a cell is 16 pixels, so 320x192 gives 20 x 12 cells, while a width of 330 is
    // refused and the message names the width.
    if (picture.width % side != 0 || picture.height % side != 0) {
        error = "the picture is " + size + ", which is no screen at scale " + std::to_string(a) + ": its " +
                (picture.width % side != 0 ? "width" : "height") + " is not a multiple of " + std::to_string(side) +
                ", the side of a cell";
        return false;
    }
    columns = picture.width / side;
    rows = picture.height / side;
    // A picture larger than the map is refused rather than cut.
    if (columns > ViewWidth || rows > ViewHeight) {
        error = "the picture is " + size + ", " + std::to_string(columns) + " x " + std::to_string(rows) +
                " cells at scale " + std::to_string(a) + ": more than the map's " + std::to_string(ViewWidth) +
                " x " + std::to_string(ViewHeight);
        return false;
    }
    return true;
}

// The distinct cells of some rows in the order they first appear, with how
// often each is used.
struct DistinctCells {
    std::vector<CellBits> cells;
    std::vector<int> weights;
    std::vector<int> firstAt;     // where each first appears, as an index into the whole grid
    std::vector<int> distinctAt;  // for each cell of the rows, row by row, its distinct cell
};

// Cells are numbered in the order they first appear within rows top .. top + count - 1; firstAt
// keeps indices into the whole grid, which chooseCharacters turns into a column and row.
DistinctCells distinctCells(const ScreenCells& grid, int top, int count) {
    DistinctCells d;
    const std::size_t begin = static_cast<std::size_t>(top) * grid.columns;
    const std::size_t end = begin + static_cast<std::size_t>(count) * grid.columns;
    d.distinctAt.resize(end - begin);
    std::unordered_map<CellBits, int> index;
    for (std::size_t k = begin; k < end; ++k) {
        // try_emplace keeps the number of the first occurrence, so a repeat only raises its
        // weight.
        const auto [it, added] = index.try_emplace(grid.cells[k], static_cast<int>(d.cells.size()));
        if (added) {
            d.cells.push_back(grid.cells[k]);
            d.weights.push_back(0);
            d.firstAt.push_back(static_cast<int>(k));
        }
        ++d.weights[it->second];
        d.distinctAt[k - begin] = it->second;
    }
    return d;
}

// What the font holds before any new character: the start font's characters,
// fixed, with the cells equal to one of them; the codes free for new
// characters; the cells that need one.
struct FontRoom {
    PackedFont font{};
    // Starts with the start font's distinct glyphs as fixed characters; chooseCharacters appends
    // the new ones.
    Characters chars;
    // In ascending order; assignCodes hands them out from the front.
    std::vector<int> freeCodes;
    std::vector<int> newCells;
};

// A cell equal to a start font's character uses the lowest code that has it,
// and the blank codes other than 0 that no cell uses are free for new
// characters. Without a start font every code is free.
FontRoom makeRoom(const DistinctCells& d, const PackedFont* startFont) {
    FontRoom room;
    // -1 marks a cell with no character yet; new cells keep it until chooseCharacters sets them.
    room.chars.of.assign(d.cells.size(), -1);
    if (!startFont) {
        for (std::size_t i = 0; i < d.cells.size(); ++i) room.newCells.push_back(static_cast<int>(i));
        // Without a start font all GlyphCount codes are free and every distinct cell needs a new
        // character.
        for (int code = 0; code < GlyphCount; ++code) room.freeCodes.push_back(code);
        return room;
    }
    room.font = *startFont;
    std::array<CellBits, GlyphCount> glyph{};
    std::unordered_map<CellBits, int> lowestCode;
    for (int code = 0; code < GlyphCount; ++code) {
        glyph[code] = glyphRowBits(room.font, code);
        // try_emplace keeps the lowest code when several codes share a glyph.
        lowestCode.try_emplace(glyph[code], code);
    }
    // taken marks the lowest code of each glyph a cell equals, so a blank code matched this way is
    // never free.
    std::array<bool, GlyphCount> taken{};
    for (std::size_t i = 0; i < d.cells.size(); ++i) {
        const auto it = lowestCode.find(d.cells[i]);
        if (it == lowestCode.end())
            room.newCells.push_back(static_cast<int>(i));
        else
            taken[it->second] = true;
    }
    std::unordered_map<CellBits, int> charOf;
    for (int code = 0; code < GlyphCount; ++code) {
        // Code 0 is never free, and a blank code is free only when no cell matched it: if code 0
        // is blank and the picture has a blank cell, that cell uses code 0 and the other blank
        // codes stay free.
        if (code != 0 && glyph[code] == 0 && !taken[code]) {
            room.freeCodes.push_back(code);
            continue;
        }
        // Every code that is not free gives one fixed character per distinct glyph, at the first
        // such code.
        if (charOf.try_emplace(glyph[code], static_cast<int>(room.chars.bits.size())).second) {
            room.chars.bits.push_back(glyph[code]);
            room.chars.fixedCode.push_back(code);
        }
    }
    // Every cell outside newCells finds its glyph here, since the code it matched was kept out of
    // freeCodes.
    for (std::size_t i = 0; i < d.cells.size(); ++i)
        if (const auto it = charOf.find(d.cells[i]); it != charOf.end()) room.chars.of[i] = it->second;
    return room;
}

// Gives every new cell a character of its own when they fit, or merges them
// (unless the import must be exact, which refuses, naming the first cell
// that does not fit).
bool chooseCharacters(const DistinctCells& d, const ScreenImportOptions& options, int columns, FontRoom& room,
                      std::string& error) {
    Characters& chars = room.chars;
    // With a start font capacity counts only its free blank codes, not all GlyphCount codes.
    const int capacity = static_cast<int>(room.freeCodes.size());
    // When all fit, each new cell becomes its own character, in the order the cells first appear.
    if (static_cast<int>(room.newCells.size()) <= capacity) {
        for (const int i : room.newCells) {
            chars.of[i] = static_cast<int>(chars.bits.size());
            chars.bits.push_back(d.cells[i]);
            chars.fixedCode.push_back(-1);
        }
        return true;
    }
    if (options.exact) {
        // newCells[capacity] is the first new cell past the room: with 3 free codes, the 4th new
        // cell to appear.
        const int first = d.firstAt[room.newCells[capacity]];
        error = "cell " + xy(first % columns, first / columns) +
                (options.startFont ? " is new character " + std::to_string(capacity + 1) +
                                         ", one more than the font's " + std::to_string(capacity) +
                                         " blank codes besides code 0"
                                   : " is distinct cell " + std::to_string(capacity + 1) +
                                         ", one more than the " + std::to_string(GlyphCount) +
                                         " characters of a font");
        return false;
    }
    // Merges into at most capacity new characters and sets the character of every new cell; refine
    // may then move cells and reshape the new characters.
    mergeCells(d.cells, d.weights, room.newCells, capacity, options.multicolour, chars);
    if (options.refine) refine(d.cells, d.weights, chars, options.multicolour);
    return true;
}

// The code of each character. Characters with the same glyph become one, a
// start font's first; the new ones take the free codes, the blank one first
// (so cleared screen memory shows blank), the others in the order their
// cells first appear, and are stored in the font. same[c] is the character
// that c became.
struct Codes {
    std::vector<int> same;
    std::vector<int> code;
};

Codes assignCodes(const DistinctCells& d, FontRoom& room) {
    const Characters& chars = room.chars;
    Codes codes;
    // Two characters may share a glyph; same maps each to the first with that glyph, and fixed
    // characters come first in bits, so a fixed one wins.
    codes.same.resize(chars.bits.size());
    {
        std::unordered_map<CellBits, int> first;
        for (std::size_t c = 0; c < chars.bits.size(); ++c)
            codes.same[c] = first.try_emplace(chars.bits[c], static_cast<int>(c)).first->second;
    }
    // appears[c] is the earliest grid index of any cell using c; it stays -1 for a character no
    // cell uses, which then gets no code.
    std::vector<int> appears(chars.bits.size(), -1);
    for (std::size_t i = 0; i < d.cells.size(); ++i) {
        int& at = appears[codes.same[chars.of[i]]];
        if (at < 0 || d.firstAt[i] < at) at = d.firstAt[i];
    }
    std::vector<int> order;
    // Only new characters that survive as the first of their glyph and are used need a free code.
    for (std::size_t c = 0; c < chars.bits.size(); ++c)
        if (chars.fixedCode[c] < 0 && codes.same[c] == static_cast<int>(c) && appears[c] >= 0)
            order.push_back(static_cast<int>(c));
    // The blank glyph sorts first and takes the lowest free code, which is code 0 without a start
    // font; the rest follow their first appearance.
    std::sort(order.begin(), order.end(), [&](int x, int y) {
        if ((chars.bits[x] == 0) != (chars.bits[y] == 0)) return chars.bits[x] == 0;
        return appears[x] < appears[y];
    });
    codes.code.assign(chars.bits.size(), -1);
    for (std::size_t c = 0; c < chars.bits.size(); ++c)
        if (chars.fixedCode[c] >= 0) codes.code[c] = chars.fixedCode[c];
    // The k-th character in order takes the k-th free code, and its glyph is written into the font
    // at that code.
    for (std::size_t k = 0; k < order.size(); ++k) {
        codes.code[order[k]] = room.freeCodes[k];
        storeGlyphRows(room.font, room.freeCodes[k], chars.bits[order[k]]);
    }
    return codes;
}

// Writes the rows' codes into the map and counts what differs from the picture.
void fillMap(const ScreenCells& grid, int top, const DistinctCells& d, const FontRoom& room, const Codes& codes,
             bool multicolour, ScreenImport& result) {
    ScreenImportReport& report = result.report;
    report.distinctCells = static_cast<int>(d.cells.size());
    // The recoloured count is the whole grid's, not only these rows'.
    report.picturePixelsRecoloured = grid.recoloured;
    // used marks codes rather than cells, so cells sharing a code count once.
    std::array<bool, GlyphCount> used{};
    const int begin = top * grid.columns;
    for (int k = begin; k < begin + static_cast<int>(d.distinctAt.size()); ++k) {
        // Goes from cell to distinct cell to character to the first character with that glyph.
        const int c = codes.same[room.chars.of[d.distinctAt[k - begin]]];
        // k indexes the whole grid, so y is the picture's row, not a row within the band.
        const int x = k % grid.columns, y = k / grid.columns;
        result.map[x][y] = codes.code[c];
        used[codes.code[c]] = true;
        // The cell's Atari pixels that differ from its character, a differing four-colour pair
        // counting 2.
        const int changed = pixelDistance(grid.cells[k], room.chars.bits[c], multicolour);
        if (changed == 0) continue;
        ++report.cellsChanged;
        report.atariPixelsChanged += changed;
        // The strict > keeps the first worst cell, row by row, on a tie.
        if (changed > report.worstCount) {
            report.worstCount = changed;
            report.worstColumn = x;
            report.worstRow = y;
        }
    }
    report.codesUsed = static_cast<int>(std::count(used.begin(), used.end(), true));
}

}  // namespace

Outcome readScreenCells(const RgbImage& picture, const ColorRegisters& colors, const ScreenImportOptions& options,
                        ScreenCells& out) {
    std::string error;
    // Built locally, so out is left alone when any step refuses.
    ScreenCells grid;
    if (!measurePicture(picture, options.scale, grid.columns, grid.rows, error)) return Outcome::refused(error);
    const ModeColours mode(colors, options.multicolour);
    if (const std::string clash = mode.clash(); !clash.empty()) return Outcome::refused(clash);
    if (!readCells(picture, mode, options, grid.columns, grid.rows, grid.cells, grid.recoloured, error))
        return Outcome::refused(error);
    out = std::move(grid);
    return Outcome::done();
}

Outcome importScreenRows(const ScreenCells& grid, int top, int count, const ScreenImportOptions& options,
                         ScreenImport& out) {
    // Rows top .. top + count - 1 are taken; map entries outside them stay EmptyCell.
    const DistinctCells d = distinctCells(grid, top, count);
    FontRoom room = makeRoom(d, options.startFont);
    std::string error;
    // Only an exact import can refuse here.
    if (!chooseCharacters(d, options, grid.columns, room, error)) return Outcome::refused(error);
    const Codes codes = assignCodes(d, room);

    ScreenImport result;
    result.columns = grid.columns;
    result.rows = grid.rows;
    for (auto& column : result.map) column.fill(EmptyCell);
    fillMap(grid, top, d, room, codes, options.multicolour, result);
    result.font = room.font;
    out = result;
    return Outcome::done();
}

// Negative when the rows need more new characters than there are free codes: 130 distinct cells
// without a start font give 128 - 130 = -2.
int spareCodes(const ScreenCells& cells, int top, int count, const PackedFont* startFont) {
    const DistinctCells d = distinctCells(cells, top, count);
    const FontRoom room = makeRoom(d, startFont);
    return static_cast<int>(room.freeCodes.size()) - static_cast<int>(room.newCells.size());
}

Outcome importScreenPicture(const RgbImage& picture, const ColorRegisters& colors, const ScreenImportOptions& options,
                            ScreenImport& out) {
    ScreenCells grid;
    if (Outcome read = readScreenCells(picture, colors, options, grid); !read) return read;
    // The whole picture as a single band.
    return importScreenRows(grid, 0, grid.rows, options, out);
}

RgbImage screenImage(const PackedFont& font, const ScreenMap& map, int columns, int rows, const ColorRegisters& colors,
                     bool multicolour, int scale) {
    const int side = 8 * scale;
    // max(1, ...) keeps the surface at least 1x1 when columns or rows are 0.
    PixelImage pixels(std::max(1, columns * side), std::max(1, rows * side));
    Surface s = pixels.surface();
    const DrawColors c = drawColors(colors);
    const GlyphBlitter blitter(s, scale, multicolour, glyphPalette(c, multicolour));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            if (map[x][y] >= 0 && map[x][y] < GlyphCount) blitter.draw(glyphRowBits(font, map[x][y]), side * x, side * y);
    // Copies the drawn surface into an RGB image of one byte per channel.
    RgbImage image{s.width(), s.height(), std::vector<std::uint8_t>(static_cast<std::size_t>(s.width()) * s.height() * 3)};
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const Pixel p = s.pixel(x, y);
            image.setPixel(x, y, Rgb{static_cast<std::uint8_t>(pixelRed(p)), static_cast<std::uint8_t>(pixelGreen(p)),
                                     static_cast<std::uint8_t>(pixelBlue(p))});
        }
    return image;
}

}  // namespace pw
