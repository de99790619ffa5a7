// Pictures of screens into a font and a map: drawn screens read back exactly,
// lossy ones merge the cells that cost least, and each rule names the first
// place that breaks it.
#include "imports/screen_import.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <random>
#include <set>

namespace pw {
namespace {

// Holds a font, a map of codes indexed [column][row], and the size in cells that draw uses.
struct Screen {
    PackedFont font{};
    ScreenMap map{};
    int columns = 0;
    int rows = 0;
};

// Packs the eight row bytes of character code into 64 bits, row y in bits 8y..8y+7. Row 0 is the
// lowest byte and bit 7 of each byte is that row's leftmost pixel. For example, code 2 reads
// font[16..23].
std::uint64_t glyphOf(const PackedFont& font, int code) {
    std::uint64_t bits = 0;
    for (int y = 0; y < 8; ++y) bits |= static_cast<std::uint64_t>(font[8 * code + y]) << (8 * y);
    return bits;
}

// Does the inverse of glyphOf: it writes byte y of bits to row y of the character.
void setGlyph(PackedFont& font, int code, std::uint64_t bits) {
    for (int y = 0; y < 8; ++y) font[8 * code + y] = static_cast<std::uint8_t>(bits >> (8 * y));
}

// Narrows each channel of a display colour to a byte, so it can be compared with picture pixels.
Rgb rgbOf(DisplayColor c) {
    return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue())};
}

// Random distinct glyphs, none blank.
std::vector<std::uint64_t> randomGlyphs(std::mt19937_64& rng, int count) {
    // Starting seen with 0 keeps the blank glyph out. The loop draws until count distinct values
    // are found.
    std::set<std::uint64_t> seen{0};
    std::vector<std::uint64_t> glyphs;
    while (static_cast<int>(glyphs.size()) < count) {
        const std::uint64_t g = rng();
        if (seen.insert(g).second) glyphs.push_back(g);
    }
    return glyphs;
}

// A screen of columns x rows cells using the given glyphs (codes 0..n-1 of
// its font), each cell a random one of them; every glyph appears at least
// once when there is room.
Screen randomScreen(std::mt19937_64& rng, int columns, int rows, const std::vector<std::uint64_t>& glyphs) {
    Screen s;
    s.columns = columns;
    s.rows = rows;
    for (std::size_t c = 0; c < glyphs.size(); ++c) setGlyph(s.font, static_cast<int>(c), glyphs[c]);
    // Map cells outside columns x rows hold EmptyCell.
    for (auto& column : s.map) column.fill(EmptyCell);
    const int n = static_cast<int>(glyphs.size());
    // The first n cells take codes 0..n-1 in order, which puts every glyph on screen when columns
    // * rows >= n. Later cells take random codes.
    for (int k = 0; k < columns * rows; ++k)
        s.map[k % columns][k / columns] = k < n ? k : static_cast<int>(rng() % n);
    // Shuffle the cells so first appearances are not in code order.
    for (int k = columns * rows - 1; k > 0; --k) {
        // This is a Fisher–Yates shuffle over cell indices k, where index k is column k % columns,
        // row k / columns.
        const int j = static_cast<int>(rng() % (k + 1));
        std::swap(s.map[k % columns][k / columns], s.map[j % columns][j / columns]);
    }
    return s;
}

// Draws through screenImage, the same renderer that the import's results are drawn again with.
RgbImage draw(const Screen& s, const ColorRegisters& colors, bool multicolour, int scale) {
    return screenImage(s.font, s.map, s.columns, s.rows, colors, multicolour, scale);
}

// A screen given by the glyph of each cell, row by row, which may hold more
// distinct glyphs than a font.
struct Cells {
    // bits holds one glyph per cell, row by row, columns * rows of them.
    int columns = 0;
    int rows = 0;
    std::vector<std::uint64_t> bits;
};

Cells randomCells(std::mt19937_64& rng, int columns, int rows, const std::vector<std::uint64_t>& glyphs) {
    // The first glyphs.size() cells take each glyph once and the rest take random ones; the
    // shuffle then scatters them. When there are fewer cells than glyphs, only the first columns *
    // rows glyphs appear.
    Cells c{columns, rows, {}};
    const std::size_t n = glyphs.size();
    for (std::size_t k = 0; k < static_cast<std::size_t>(columns * rows); ++k)
        c.bits.push_back(k < n ? glyphs[k] : glyphs[rng() % n]);
    std::shuffle(c.bits.begin(), c.bits.end(), rng);
    return c;
}

// Each cell drawn on its own as a one-cell screen and copied into place.
RgbImage draw(const Cells& c, const ColorRegisters& colors, bool multicolour, int a) {
    // Each cell is drawn as code 0 of a one-cell screen, whose zero-initialised map points its
    // cell at code 0, then copied into place. A picture built this way can hold more distinct
    // glyphs than a font's codes.
    const int side = 8 * a;
    RgbImage image{side * c.columns, side * c.rows,
                   std::vector<std::uint8_t>(static_cast<std::size_t>(side * side) * c.columns * c.rows * 3)};
    Screen one;
    one.columns = one.rows = 1;
    for (int k = 0; k < c.columns * c.rows; ++k) {
        setGlyph(one.font, 0, c.bits[k]);
        const RgbImage cell = draw(one, colors, multicolour, a);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) image.setPixel(side * (k % c.columns) + x, side * (k / c.columns) + y, cell.pixel(x, y));
    }
    return image;
}

// The same picture painted picture pixel by picture pixel from the rules,
// without the glyph blitter.
RgbImage paintPlainly(const Screen& s, const ColorRegisters& colors, bool multicolour, int a) {
    // Works without screenImage: each picture pixel finds its cell by px / 8a and its Atari pixel
    // by dividing its offset inside the cell by a.
    RgbImage image{8 * a * s.columns, 8 * a * s.rows,
                   std::vector<std::uint8_t>(static_cast<std::size_t>(64 * a * a) * s.columns * s.rows * 3)};
    const int pairColours[4] = {ColorBak, ColorPf0, ColorPf1, ColorPf2};
    for (int py = 0; py < image.height; ++py)
        for (int px = 0; px < image.width; ++px) {
            const int code = s.map[px / (8 * a)][py / (8 * a)];
            const int x = px % (8 * a) / a, y = py % (8 * a) / a;
            const std::uint8_t row = s.font[8 * code + y];
            // In one-colour mode, bit 7 - x of the row byte chooses LUM or BAK.
            const int bit = (row >> (7 - x)) & 1;
            // In four-colour mode, x & ~1 rounds x down to its pair, so x = 2 and x = 3 both read
            // bits 5..4. For row 0x9C, (0x9C >> 4) & 3 = 1, which picks PF0.
            const int pair = (row >> (6 - (x & ~1))) & 3;
            const int reg = multicolour ? pairColours[pair] : (bit ? ColorLum : ColorBak);
            image.setPixel(px, py, rgbOf(colors.display(reg)));
        }
    return image;
}

// The map as the code rule makes it: the blank cell code 0, the others in
// the order they first appear, row by row.
ScreenMap codesByTheRule(const Screen& s) {
    // Code 0 goes to the blank glyph only if some cell shows it. try_emplace gives each new glyph
    // the next number (the map's size) and leaves known ones alone. Cells A, blank, B, A become 1,
    // 0, 2, 1; without a blank, A, B, A become 0, 1, 0.
    std::map<std::uint64_t, int> code;
    bool blank = false;
    for (int k = 0; k < s.columns * s.rows; ++k) blank |= glyphOf(s.font, s.map[k % s.columns][k / s.columns]) == 0;
    if (blank) code[0] = 0;
    ScreenMap expected;
    for (auto& column : expected) column.fill(EmptyCell);
    for (int k = 0; k < s.columns * s.rows; ++k) {
        const int x = k % s.columns, y = k / s.columns;
        const auto it = code.try_emplace(glyphOf(s.font, s.map[x][y]), static_cast<int>(code.size())).first;
        expected[x][y] = it->second;
    }
    return expected;
}

// EXPECT_TRUE does not stop the test, so after a refusal the caller goes on with whatever result
// holds.
ScreenImport importOrFail(const RgbImage& picture, const ColorRegisters& colors, const ScreenImportOptions& options) {
    ScreenImport result;
    const Outcome imported = importScreenPicture(picture, colors, options, result);
    EXPECT_TRUE(imported) << imported.reason();
    return result;
}

TEST(ScreenImport, DrawnScreensReadBackWithTheSameGlyphsAtTheSameCells) {
    const ColorRegisters colors;
    struct Case {
        int columns, rows, distinct;
        bool blank;
    };
    // The cases are: a full font of 128 glyphs; 127 distinct glyphs whose last is blank; 40 glyphs
    // on 91 cells; a single cell; and a 40 x 24 screen whose only glyph is blank.
    const Case cases[] = {{60, 40, 128, false}, {60, 40, 127, true}, {13, 7, 40, true}, {1, 1, 1, false},
                          {40, 24, 1, true}};
    std::mt19937_64 rng(21);
    for (const bool multicolour : {false, true}) {
        for (const Case& c : cases) {
            std::vector<std::uint64_t> glyphs = randomGlyphs(rng, c.distinct);
            if (c.blank) glyphs.back() = 0;
            const Screen screen = randomScreen(rng, c.columns, c.rows, glyphs);
            for (int a = 1; a <= 4; ++a) {
                const std::string name = "mode " + std::to_string(multicolour) + ", " + std::to_string(c.columns) +
                                         " x " + std::to_string(c.rows) + ", scale " + std::to_string(a);
                const RgbImage picture = draw(screen, colors, multicolour, a);
                // The blitter is first checked against the plain painter, so a later mismatch
                // points at the import rather than the drawing.
                ASSERT_EQ(picture.rgb, paintPlainly(screen, colors, multicolour, a).rgb) << name;
                ScreenImportOptions options;
                options.scale = a;
                options.multicolour = multicolour;
                const ScreenImport result = importOrFail(picture, colors, options);
                EXPECT_EQ(result.columns, c.columns) << name;
                EXPECT_EQ(result.rows, c.rows) << name;
                EXPECT_EQ(result.map, codesByTheRule(screen)) << name;
                for (int k = 0; k < c.columns * c.rows; ++k) {
                    const int x = k % c.columns, y = k / c.columns;
                    ASSERT_EQ(glyphOf(result.font, result.map[x][y]), glyphOf(screen.font, screen.map[x][y]))
                        << name << ", cell " << x << ", " << y;
                }
                // Drawing the imported font and map again must reproduce the picture byte for
                // byte.
                EXPECT_EQ(screenImage(result.font, result.map, result.columns, result.rows, colors, multicolour, a).rgb,
                          picture.rgb)
                    << name;
                const ScreenImportReport& r = result.report;
                EXPECT_EQ(r.distinctCells, c.distinct) << name;
                EXPECT_EQ(r.codesUsed, c.distinct) << name;
                EXPECT_EQ(r.cellsChanged, 0) << name;
                EXPECT_EQ(r.atariPixelsChanged, 0) << name;
                // With no cell changed there is no worst cell, so the position is -1, -1 and the
                // count is 0.
                EXPECT_EQ(r.worstColumn, -1) << name;
                EXPECT_EQ(r.worstRow, -1) << name;
                EXPECT_EQ(r.worstCount, 0) << name;
                // Unused codes stay blank.
                for (int code = c.distinct; code < GlyphCount; ++code)
                    ASSERT_EQ(glyphOf(result.font, code), 0u) << name << ", code " << code;
            }
        }
    }
}

// Characters of a start font keep their codes, and new glyphs take the font's blank codes in
// increasing order.
TEST(ScreenImport, AStartFontKeepsItsCodesAndFillsItsBlankOnes) {
    const ColorRegisters colors;
    std::mt19937_64 rng(7);
    for (const bool multicolour : {false, true}) {
        // A font whose code 0 is not blank and whose blank codes are 3, 9 and
        // every code from 100; glyph 5 is also at code 50.
        PackedFont start{};
        const std::vector<std::uint64_t> glyphs = randomGlyphs(rng, 100);
        // Codes 3 and 9 are skipped and codes from 100 are never set, so those are the blank
        // codes.
        for (int code = 0; code < 100; ++code)
            if (code != 3 && code != 9) setGlyph(start, code, glyphs[code]);
        // Overwriting code 50 puts glyph 5 at both code 5 and code 50. The expected map uses 5,
        // the lower code.
        setGlyph(start, 50, glyphs[5]);
        const std::vector<std::uint64_t> fresh = randomGlyphs(rng, 20);
        // The screen: code 50's glyph (so 5), code 70's, the blank glyph, and
        // the new glyphs in order, then the same cells again.
        Screen screen;
        screen.columns = 23;
        screen.rows = 2;
        screen.font = start;
        for (auto& column : screen.map) column.fill(EmptyCell);
        // Row 0 shows codes 50, 70, 3 (blank) and then 100..119: 23 cells for 23 columns.
        std::vector<int> row{50, 70, 3};
        for (int k = 0; k < 20; ++k) {
            setGlyph(screen.font, 100 + k, fresh[k]);
            row.push_back(100 + k);
        }
        // Row 1 is row 0 reversed, so every glyph appears twice and its second appearance meets a
        // code already given.
        for (int x = 0; x < 23; ++x) screen.map[x][0] = screen.map[22 - x][1] = row[x];

        for (int a : {1, 3}) {
            ScreenImportOptions options;
            options.scale = a;
            options.multicolour = multicolour;
            options.startFont = &start;
            const ScreenImport result = importOrFail(draw(screen, colors, multicolour, a), colors, options);
            // The blank cell uses code 3, the lowest blank code; so the new
            // glyphs go into 9, 100, 101, ...
            std::vector<int> expected{5, 70, 3, 9};
            // fresh[0] took code 9, so fresh[1..19] land at codes 100..118.
            for (int k = 0; k < 19; ++k) expected.push_back(100 + k);
            for (int x = 0; x < 23; ++x) {
                EXPECT_EQ(result.map[x][0], expected[x]) << "cell " << x;
                EXPECT_EQ(result.map[22 - x][1], expected[x]) << "cell " << 22 - x;
            }
            PackedFont expectedFont = start;
            setGlyph(expectedFont, 9, fresh[0]);
            for (int k = 1; k < 20; ++k) setGlyph(expectedFont, 99 + k, fresh[k]);
            EXPECT_EQ(result.font, expectedFont);
            // Codes 5, 70, 3, 9 and 100..118 make 23.
            EXPECT_EQ(result.report.codesUsed, 23);
            EXPECT_EQ(result.report.atariPixelsChanged, 0);
        }
    }
}

// Pixels of two pictures of the same size that differ, per cell of 8a x 8a.
struct Differences {
    // cells counts the cells with any difference and pixels their total; the worst cell is the one
    // with most, and stays -1 while there is none.
    int cells = 0;
    long pixels = 0;
    int worstColumn = -1, worstRow = -1, worstCount = 0;
};

// Compares 8 x 8 blocks, so the cell grid lines up only at scale 1, where the lossy test calls it.
// The strict > keeps the earliest cell in row order among equal worst counts.
Differences differences(const RgbImage& a, const RgbImage& b, int columns, int rows) {
    Differences d;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            int count = 0;
            for (int j = 0; j < 8; ++j)
                for (int i = 0; i < 8; ++i) count += !(a.pixel(8 * x + i, 8 * y + j) == b.pixel(8 * x + i, 8 * y + j));
            if (count == 0) continue;
            ++d.cells;
            d.pixels += count;
            if (count > d.worstCount) {
                d.worstCount = count;
                d.worstColumn = x;
                d.worstRow = y;
            }
        }
    return d;
}

// For lossy imports, the report's counts must equal the differences between the picture and the
// result drawn again. This is checked with and without refinement.
TEST(ScreenImport, LossyCountsAreTheDifferencesFromThePictureDrawnAgain) {
    const ColorRegisters colors;
    std::mt19937_64 rng(99);
    struct Case {
        int columns, rows, distinct;
        bool withStartFont;
    };
    // At scale 1 a picture pixel is an Atari pixel in both modes (a pair is
    // two picture pixels and counts as 2).
    const Case cases[] = {{60, 40, 2400, false}, {30, 20, 300, false}, {20, 10, 150, true}};
    int refinementHelped = 0;
    for (const bool multicolour : {false, true}) {
        for (const Case& c : cases) {
            // With 2400 distinct glyphs on 60 x 40 cells, every cell differs; the other cases
            // repeat glyphs.
            const Cells screen = randomCells(rng, c.columns, c.rows, randomGlyphs(rng, c.distinct));
            const RgbImage picture = draw(screen, colors, multicolour, 1);
            PackedFont start{};
            // Places 90 glyphs at codes 1 + g % 127, that is codes 1..127. When two glyphs land on
            // one code the later one stays, so fewer than 90 may remain, and code 0 stays blank.
            for (const std::uint64_t g : randomGlyphs(rng, 90)) setGlyph(start, 1 + static_cast<int>(g % 127), g);
            ScreenImportOptions options;
            options.multicolour = multicolour;
            options.startFont = c.withStartFont ? &start : nullptr;
            // totals is indexed by refine, false then true.
            long totals[2];
            for (const bool refine : {false, true}) {
                options.refine = refine;
                const ScreenImport result = importOrFail(picture, colors, options);
                const RgbImage again =
                    screenImage(result.font, result.map, result.columns, result.rows, colors, multicolour, 1);
                const Differences d = differences(picture, again, c.columns, c.rows);
                const ScreenImportReport& r = result.report;
                const std::string name = "mode " + std::to_string(multicolour) + ", " +
                                         std::to_string(c.distinct) + " cells, refine " + std::to_string(refine);
                EXPECT_EQ(r.distinctCells, c.distinct) << name;
                EXPECT_EQ(r.cellsChanged, d.cells) << name;
                EXPECT_EQ(r.atariPixelsChanged, d.pixels) << name;
                EXPECT_EQ(r.worstColumn, d.worstColumn) << name;
                EXPECT_EQ(r.worstRow, d.worstRow) << name;
                EXPECT_EQ(r.worstCount, d.worstCount) << name;
                std::set<int> codes;
                for (int k = 0; k < c.columns * c.rows; ++k) codes.insert(result.map[k % c.columns][k / c.columns]);
                // codesUsed must equal the number of distinct codes in the map, and each code must
                // lie in 0..127.
                EXPECT_EQ(r.codesUsed, static_cast<int>(codes.size())) << name;
                EXPECT_GE(*codes.begin(), 0) << name;
                EXPECT_LT(*codes.rbegin(), GlyphCount) << name;
                if (c.withStartFont) {
                    // The start font's characters are all still there.
                    for (int code = 0; code < GlyphCount; ++code) {
                        // Blank codes are free for new glyphs, so only the non-blank start
                        // characters must survive.
                        if (glyphOf(start, code) != 0) {
                            EXPECT_EQ(glyphOf(result.font, code), glyphOf(start, code)) << name;
                        }
                    }
                } else if (!refine) {
                    // The merges stop at a full font.
                    EXPECT_EQ(r.codesUsed, GlyphCount) << name;
                }
                totals[refine] = r.atariPixelsChanged;
            }
            // Refinement must never raise the changed pixel count in any case, and must lower it
            // in at least one over the whole run.
            EXPECT_LE(totals[1], totals[0]) << "the refinement raised the total";
            refinementHelped += totals[1] < totals[0];
        }
    }
    // On random screens the refinement finds something to improve.
    EXPECT_GT(refinementHelped, 0);
}

// The greedy merge written out the slow, obvious way: every pair of groups
// (and every group with every start-font character) costed from the counts
// of values at each position at each step, the cheapest taken, a tie to the
// lowest numbers (groups by first appearance, then the start font's
// characters). Returns the glyph each cell shows: its group's majority (the
// lower value on a tie) or the character it joined.
std::vector<std::uint64_t> slowGreedy(const std::vector<std::uint64_t>& cells, const std::vector<int>& weights,
                                      const std::vector<std::uint64_t>& fixed, int capacity, bool multicolour) {
    // In four-colour mode a position is a 2-bit pair, giving 32 positions of 4 values. In
    // one-colour mode there are 64 positions of 2 values.
    const int step = multicolour ? 2 : 1, values = 1 << step, positions = 64 / step;
    using Counts = std::vector<long>;  // [position * values + value]
    // value(bits, p) is the pixel or pair at position p, taken from bits step * p upward.
    auto value = [&](std::uint64_t bits, int p) { return static_cast<int>((bits >> (step * p)) & (values - 1)); };
    // A group's counts hold, for each position and value, the summed weights of the members that
    // show that value there.
    auto counts = [&](const std::vector<int>& members) {
        Counts c(positions * values, 0);
        for (const int m : members)
            for (int p = 0; p < positions; ++p) c[p * values + value(cells[m], p)] += weights[m];
        return c;
    };
    // The pixels changed under the best representative, or under a fixed one.
    auto cost = [&](const Counts& c, const std::uint64_t* rep) {
        // At each position, the weight that does not match the kept value is changed, times step
        // since a pair counts as two pixels. Without rep the kept value is the majority; with rep
        // it is rep's own value. Counts 3 and 1 cost 1 in one-colour mode and 2 in four-colour
        // mode.
        long total = 0;
        for (int p = 0; p < positions; ++p) {
            long all = 0, kept = 0;
            for (int v = 0; v < values; ++v) {
                all += c[p * values + v];
                kept = std::max(kept, c[p * values + v]);
            }
            if (rep) kept = c[p * values + value(*rep, p)];
            total += step * (all - kept);
        }
        return total;
    };
    const int n = static_cast<int>(cells.size());
    std::vector<std::vector<int>> groups;
    // Each distinct cell starts as a group of its own, numbered by first appearance.
    for (int i = 0; i < n; ++i) groups.push_back({i});
    // joinedFixed[i] is the index in fixed of the character that cell i joined, or -1.
    std::vector<int> joinedFixed(n, -1);
    // Counts are rebuilt every round, and the loop ends once the live groups fit capacity. A group
    // that joined a fixed character is emptied and no longer counts, because that character
    // already has a code.
    while (true) {
        std::vector<Counts> c(n);
        std::vector<long> own(n);
        int live = 0;
        for (int x = 0; x < n; ++x)
            if (!groups[x].empty()) {
                ++live;
                c[x] = counts(groups[x]);
                own[x] = cost(c[x], nullptr);
            }
        if (live <= capacity) break;
        // best < 0 means nothing has been found yet. The strict < keeps the first candidate in
        // loop order, so ties go to the lowest x and then the lowest y; for one x, a group wins
        // over a fixed character of equal cost.
        long best = -1;
        int bx = -1, by = -1;
        for (int x = 0; x < n; ++x) {
            if (groups[x].empty()) continue;
            // y runs over the groups after x and then over the fixed characters as n + j.
            for (int y = x + 1; y < n + static_cast<int>(fixed.size()); ++y) {
                long add;
                if (y < n) {
                    if (groups[y].empty()) continue;
                    Counts both = c[x];
                    for (std::size_t k = 0; k < both.size(); ++k) both[k] += c[y][k];
                    // The added cost of a merge is the union's cost less what the two groups
                    // already cost on their own.
                    add = cost(both, nullptr) - own[x] - own[y];
                } else {
                    // Joining a fixed character forces that character's glyph on the whole group.
                    add = cost(c[x], &fixed[y - n]) - own[x];
                }
                if (best < 0 || add < best) {
                    best = add;
                    bx = x;
                    by = y;
                }
            }
        }
        if (by < n) {
            // The merged group keeps the lower index bx, so its place in first-appearance order
            // holds.
            groups[bx].insert(groups[bx].end(), groups[by].begin(), groups[by].end());
            groups[by].clear();
        } else {
            for (const int m : groups[bx]) joinedFixed[m] = by - n;
            groups[bx].clear();
        }
    }
    std::vector<std::uint64_t> shown(n);
    for (int i = 0; i < n; ++i)
        if (joinedFixed[i] >= 0) shown[i] = fixed[joinedFixed[i]];
    for (const auto& g : groups) {
        if (g.empty()) continue;
        const Counts c = counts(g);
        std::uint64_t rep = 0;
        // Each position takes its majority value; the strict > keeps the lower value on a tie.
        for (int p = 0; p < positions; ++p) {
            int v = 0;
            for (int u = 1; u < values; ++u)
                if (c[p * values + u] > c[p * values + v]) v = u;
            rep |= static_cast<std::uint64_t>(v) << (step * p);
        }
        for (const int m : g) shown[m] = rep;
    }
    return shown;
}

// With refinement off, the import is compared against slowGreedy on screens of clustered glyphs,
// with and without a start font, in both modes.
TEST(ScreenImport, TheMergesAreTheGreedyOnesOfTheSlowObviousWay) {
    const ColorRegisters colors;
    for (unsigned seed = 1; seed <= 3; ++seed) {
        for (const bool multicolour : {false, true}) {
            for (const bool withStartFont : {false, true}) {
                // Each of the 12 combinations gets a different seed.
                std::mt19937_64 rng(seed * 4 + multicolour * 2 + withStartFont);
                // Glyphs near each other, so that merges of groups matter: a
                // few random centres with a few pixels flipped.
                const std::vector<std::uint64_t> centres = randomGlyphs(rng, 12);
                std::vector<std::uint64_t> glyphs;
                std::set<std::uint64_t> seen{0};
                // Each glyph is a centre with three random bit flips, which may repeat or cancel;
                // duplicates and the blank glyph are skipped.
                while (glyphs.size() < 150) {
                    std::uint64_t g = centres[rng() % centres.size()];
                    for (int k = 0; k < 3; ++k) g ^= 1ull << (rng() % 64);
                    if (seen.insert(g).second) glyphs.push_back(g);
                }
                // The screen is 20 x 12 = 240 cells.
                const Cells screen = randomCells(rng, 20, 12, glyphs);
                // 100 characters near the centres at codes 0..99 leave 28 free codes.
                PackedFont start{};
                std::vector<std::uint64_t> fixed;
                if (withStartFont) {
                    // Start codes 0..99 each take a centre with two random bits flipped.
                    for (int code = 0; code < 100; ++code)
                        setGlyph(start, code,
                                 centres[code % centres.size()] ^ (1ull << (rng() % 64)) ^ (1ull << (rng() % 64)));
                    std::set<std::uint64_t> inFont;
                    // fixed lists the start font's distinct glyphs in the order of their lowest
                    // code, which is the order slowGreedy breaks ties by.
                    for (int code = 0; code < 100; ++code)
                        if (inFont.insert(glyphOf(start, code)).second) fixed.push_back(glyphOf(start, code));
                }
                // The distinct cells that are no character of the font, in order
                // of first appearance, with their counts.
                std::vector<std::uint64_t> fresh;
                std::vector<int> weights;
                std::map<std::uint64_t, int> index;
                // Cells that show a start character are left out. The rest are numbered by first
                // appearance in row order and weighted by how many cells show them.
                for (const std::uint64_t g : screen.bits) {
                    if (std::find(fixed.begin(), fixed.end(), g) != fixed.end()) continue;
                    const auto [it, added] = index.try_emplace(g, static_cast<int>(fresh.size()));
                    if (added) {
                        fresh.push_back(g);
                        weights.push_back(0);
                    }
                    ++weights[it->second];
                }
                // The capacity is 28 = 128 - 100 with a start font, and all 128 codes without one.
                const std::vector<std::uint64_t> expected =
                    slowGreedy(fresh, weights, fixed, withStartFont ? 28 : 128, multicolour);

                ScreenImportOptions options;
                options.multicolour = multicolour;
                options.startFont = withStartFont ? &start : nullptr;
                options.refine = false;
                const ScreenImport result = importOrFail(draw(screen, colors, multicolour, 1), colors, options);
                const std::string name = "seed " + std::to_string(seed) + ", mode " + std::to_string(multicolour) +
                                         ", start font " + std::to_string(withStartFont);
                // The picture must have needed merging, or the comparison below would show
                // nothing.
                EXPECT_GT(result.report.atariPixelsChanged, 0) << name;
                for (int k = 0; k < 240; ++k) {
                    const auto it = index.find(screen.bits[k]);
                    // Cells showing a start character must still show it; every other cell must
                    // show what slowGreedy gave its glyph.
                    const std::uint64_t want = it == index.end() ? screen.bits[k] : expected[it->second];
                    ASSERT_EQ(glyphOf(result.font, result.map[k % 20][k / 20]), want) << name << ", cell " << k;
                }
            }
        }
    }
}

// Builds hand-made screens where the cheapest merge is known in advance, beside filler glyphs far
// from everything.
TEST(ScreenImport, HandMadeMergesFindTheCheapest) {
    const ColorRegisters colors;
    for (const bool multicolour : {false, true}) {
        std::mt19937_64 rng(3);
        // 127 glyphs far from each other (8 bits or more) and from the
        // hand-made ones below, whose row 0 is clear.
        std::vector<std::uint64_t> far;
        for (std::uint64_t g : randomGlyphs(rng, 1000)) {
            // Forcing row 0 to 0xA5 sets 4 bits there, so each filler differs by at least 4 bits
            // from the hand-made glyphs, whose row 0 is 0.
            g = (g & ~std::uint64_t{0xFF}) | 0xA5;
            bool ok = true;
            // A candidate is kept only when at least 8 bits separate it from every filler already
            // kept.
            for (const std::uint64_t f : far) ok = ok && std::popcount(g ^ f) >= 8;
            if (ok) far.push_back(g);
            if (far.size() == 127) break;
        }
        ASSERT_EQ(far.size(), 127u);
        // One flip changes one pixel in one-colour mode, and one pair, counted as 2, in
        // four-colour mode.
        const int unit = multicolour ? 2 : 1;
        const std::uint64_t centre = 0x0F0F0F0F0F0F0F00ull;
        // Pixel (or pair) k from the right of row 7 flipped.
        auto flip = [&](std::uint64_t g, int k) { return g ^ (std::uint64_t{multicolour ? 3u : 1u} << (56 + 2 * k)); };
        // bar has row 1 fully set and every other row clear.
        const std::uint64_t bar = 0xFFull << 8;

        struct Case {
            const char* name;
            int distinct;
            std::vector<std::uint64_t> glyphs;  // beside the far ones, each used `uses` times
            std::vector<int> uses;
            bool refine;
            std::vector<std::uint64_t> shown;  // what each of them shows afterwards
            long changed;
        };
        // In the first two cases, 126 fillers plus three glyphs make 129. Merging centre with its
        // flip costs one flip, cheaper than any merge with a filler or bar, and the heavier glyph
        // holds the majority. In the third case, two flipped glyphs join for 2 flips, and the
        // third adds 1: three cells split 2 to 1 at three positions cost 3. The majority value at
        // each position is centre's.
        const Case cases[] = {
            // 129 distinct cells for 128 characters: one merge, the two glyphs
            // one pixel apart, under the one used more often.
            {"the heavier glyph stays", 129, {centre, flip(centre, 0), bar}, {3, 1, 1}, true, {centre, centre, bar}, unit},
            {"the heavier glyph stays, the other way", 129, {centre, flip(centre, 0), bar}, {1, 3, 1}, true,
             {flip(centre, 0), flip(centre, 0), bar}, unit},
            // Three glyphs one pixel from a centre that is not in the picture,
            // and 130 distinct cells: two merges. The first joins two of them
            // for 2 pixels; the second adds the third for 1 more, as the three
            // together show the centre.
            {"three around a missing centre", 130, {flip(centre, 0), flip(centre, 1), flip(centre, 2)}, {1, 1, 1},
             false, {centre, centre, centre}, 3 * unit},
        };
        for (const Case& c : cases) {
            // The fillers make up the distinct cells the hand-made glyphs do not.
            const std::size_t farCount = c.distinct - c.glyphs.size();
            // The screen is 60 x 3 = 180 cells.
            Cells screen{60, 3, {}};
            std::vector<std::uint64_t> shown;
            for (std::size_t k = 0; k < farCount; ++k) {
                screen.bits.push_back(far[k]);
                shown.push_back(far[k]);
            }
            for (std::size_t k = 0; k < c.glyphs.size(); ++k)
                for (int u = 0; u < c.uses[k]; ++u) {
                    screen.bits.push_back(c.glyphs[k]);
                    shown.push_back(c.shown[k]);
                }
            // Padding with far[0] adds cells but no new distinct glyph.
            while (screen.bits.size() < 180) {
                screen.bits.push_back(far[0]);
                shown.push_back(far[0]);
            }
            ScreenImportOptions options;
            options.multicolour = multicolour;
            options.refine = c.refine;
            const ScreenImport result = importOrFail(draw(screen, colors, multicolour, 1), colors, options);
            const std::string name = std::string(c.name) + ", mode " + std::to_string(multicolour);
            EXPECT_EQ(result.report.distinctCells, c.distinct) << name;
            EXPECT_EQ(result.report.atariPixelsChanged, c.changed) << name;
            for (int k = 0; k < 180; ++k)
                EXPECT_EQ(glyphOf(result.font, result.map[k % 60][k / 60]), shown[k]) << name << ", cell " << k;
        }
    }
}

// Nudged colours are refused by default. With nearestColour they map to the nearest register, and
// each changed picture pixel is counted.
TEST(ScreenImport, NearestColourMapsStrayColoursAndCountsThem) {
    ColorRegisters colors;
    std::mt19937_64 rng(4);
    for (const bool multicolour : {false, true}) {
        const Screen screen = randomScreen(rng, 10, 6, randomGlyphs(rng, 30));
        RgbImage picture = draw(screen, colors, multicolour, 2);
        // Nudge whole blocks (2 x 2, or 4 x 2 for a pair) by a few steps.
        long nudged = 0;
        // At scale 2 a one-colour pixel is a 2 x 2 block and a four-colour pair is 4 x 2. Nudging
        // whole blocks keeps each block one colour.
        const int blockWidth = multicolour ? 4 : 2;
        for (int by = 0; by < picture.height; by += 2)
            for (int bx = 0; bx < picture.width; bx += blockWidth) {
                // About one block in three is nudged, by a green delta of -3..3, skipping 0.
                if (rng() % 3 != 0) continue;
                const int delta = static_cast<int>(rng() % 7) - 3;
                if (delta == 0) continue;
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i < blockWidth; ++i) {
                        Rgb c = picture.pixel(bx + i, by + j);
                        c.g = static_cast<std::uint8_t>(std::clamp(c.g + delta, 0, 255));
                        // Pixels that the clamp leaves unchanged are not counted.
                        if (c == picture.pixel(bx + i, by + j)) continue;
                        picture.setPixel(bx + i, by + j, c);
                        ++nudged;
                    }
            }
        ASSERT_GT(nudged, 100);
        ScreenImportOptions options;
        options.scale = 2;
        options.multicolour = multicolour;
        ScreenImport result;
        EXPECT_FALSE(importScreenPicture(picture, colors, options, result));
        options.nearestColour = true;
        result = importOrFail(picture, colors, options);
        // Small nudges map back to the original registers, so the map is exactly the rule's codes
        // and no Atari pixel changed.
        EXPECT_EQ(result.map, codesByTheRule(screen)) << "mode " << multicolour;
        EXPECT_EQ(result.report.picturePixelsRecoloured, nudged);
        EXPECT_EQ(result.report.atariPixelsChanged, 0);
    }
    // A colour halfway between BAK and LUM reads as BAK, the earlier one.
    colors.reg[ColorLum].display = DisplayColor::fromRgb(2, 0, 0);
    RgbImage halfway{8, 8, std::vector<std::uint8_t>(8 * 8 * 3, 0)};
    // Row 3 is all halfway and reads as BAK, while pixel (5, 5) is exactly LUM. Row 5's byte is
    // therefore bit 7 - 5 = 0x04, at byte 5 of the glyph. Only the 8 halfway pixels count as
    // recoloured.
    for (int x = 0; x < 8; ++x) halfway.setPixel(x, 3, Rgb{1, 0, 0});
    halfway.setPixel(5, 5, Rgb{2, 0, 0});
    ScreenImportOptions options;
    options.nearestColour = true;
    const ScreenImport result = importOrFail(halfway, colors, options);
    EXPECT_EQ(glyphOf(result.font, result.map[0][0]), std::uint64_t{0x04} << 40);
    EXPECT_EQ(result.report.picturePixelsRecoloured, 8);
}

// Each bad picture or option must be refused with its exact message, and the result must be left
// untouched.
TEST(ScreenImport, RefusesWhatBreaksARuleAndSaysWhere) {
    const ColorRegisters colors;
    std::mt19937_64 rng(5);
    const Screen screen = randomScreen(rng, 8, 3, randomGlyphs(rng, 24));
    const Rgb red{255, 0, 0};
    const Rgb pf0 = rgbOf(colors.display(ColorPf0));
    auto picture = [&](bool multicolour, int a, auto change) {
        RgbImage p = draw(screen, colors, multicolour, a);
        change(p);
        return p;
    };
    auto blank = [](int w, int h) { return RgbImage{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 3)}; };
    PackedFont full{};
    // Every row byte of code c is c + 1, so codes 0..120 are distinct and non-blank, including
    // code 0. Clearing 121..127 leaves 7 blank codes.
    for (int code = 0; code < GlyphCount; ++code) setGlyph(full, code, 0x0101010101010101ull * (code + 1));
    for (int code = 121; code < GlyphCount; ++code) setGlyph(full, code, 0);  // 7 free codes besides 0
    // 129 distinct cells on 3 rows of 60: cell 128, (8, 2), is new.
    Cells many{60, 3, randomGlyphs(rng, 129)};
    // Padding with the first glyph keeps 129 distinct cells. The 129th, index 128, is cell (128 %
    // 60, 128 / 60) = (8, 2).
    many.bits.resize(180, many.bits[0]);
    ColorRegisters same = colors;
    // BAK and PF2 get the same colour, which four-colour mode must refuse.
    same.reg[ColorPf2].display = same.reg[ColorBak].display;

    struct Case {
        const char* name;
        RgbImage picture;
        ScreenImportOptions options;
        ColorRegisters colors;
        std::string error;
    };
    auto opts = [](int a, bool multicolour, bool nearest = false, bool exact = false, const PackedFont* font = nullptr) {
        ScreenImportOptions o;
        o.scale = a;
        o.multicolour = multicolour;
        o.nearestColour = nearest;
        o.exact = exact;
        o.startFont = font;
        return o;
    };
    // The last case's 8 x 3 screen shows each of its 24 glyphs once. The eighth new cell in row
    // order, (7, 0), is one more than the 7 blank codes can take.
    const Case cases[] = {
        {"a scale of 5", blank(40, 40), opts(5, false), colors, "the scale is 5, not 1..4"},
        {"no pixels", blank(0, 0), opts(1, false), colors, "the picture is 0x0 and holds no cell"},
        {"a width that is no multiple", blank(330, 16), opts(1, false), colors,
         "the picture is 330x16, which is no screen at scale 1: its width is not a multiple of 8, the side of a cell"},
        {"a height that is no multiple", blank(32, 40), opts(2, true), colors,
         "the picture is 32x40, which is no screen at scale 2: its height is not a multiple of 16, the side of a "
         "cell"},
        {"too wide", blank(488, 8), opts(1, false), colors,
         "the picture is 488x8, 61 x 1 cells at scale 1: more than the map's 60 x 40"},
        {"too high", blank(1440, 984), opts(3, false), colors,
         "the picture is 1440x984, 60 x 41 cells at scale 3: more than the map's 60 x 40"},
        {"a stray colour", picture(false, 2, [&](RgbImage& p) {
             // Cell (3, 1) at scale 2 starts at (48, 16); its pixel (5, 6) is the block at (58,
             // 28).
             for (int j = 0; j < 2; ++j)
                 for (int i = 0; i < 2; ++i) p.setPixel(16 * 3 + 2 * 5 + i, 16 + 2 * 6 + j, red);
         }),
         opts(2, false), colors, "cell (3, 1), pixel (5, 6) at (58, 28): colour #FF0000 is none of BAK #000000, LUM #FFFFFF"},
        {"the first of two stray colours, row by row", picture(true, 1, [&](RgbImage& p) {
             // Two red pairs: one in cell (1, 1), pixel (6, 0), at y = 8, and one in cell (5, 0),
             // pixel (2, 7), at y = 7. The scan goes row by row, so y = 7 is reported first. Each
             // pair is all red, so it fails only as a stray colour.
             p.setPixel(8 * 1 + 6, 8 * 1 + 0, red);
             p.setPixel(8 * 1 + 7, 8 * 1 + 0, red);
             p.setPixel(8 * 5 + 2, 8 * 0 + 7, red);
             p.setPixel(8 * 5 + 3, 8 * 0 + 7, red);
         }),
         opts(1, true), colors,
         "cell (5, 0), pixel (2, 7) at (42, 7): colour #FF0000 is none of BAK #000000, PF0 #C2771F, PF1 #47B71B, "
         "PF2 #2C77CF"},
        {"a pair of two colours", picture(true, 1, [&](RgbImage& p) {
             // Picture pixels 20 and 21 form pair 2 of row 3 in cell 2; here one is black and the
             // other PF0.
             p.setPixel(8 * 2 + 4, 3, Rgb{0, 0, 0});
             p.setPixel(8 * 2 + 5, 3, pf0);
         }),
         opts(1, true), colors, "cell (2, 0), pixel (4, 3): its 2 x 1 block at (20, 3) holds two colours, #000000 and #C2771F"},
        {"a block of two colours at scale 3", picture(false, 3, [&](RgbImage& p) {
             for (int j = 0; j < 3; ++j)
                 for (int i = 0; i < 3; ++i) p.setPixel(24 * 7 + 3 * 7 + i, 24 * 2 + 3 * 1 + j, Rgb{255, 255, 255});
             // The whole 3 x 3 block at (189, 51) is painted white, then one of its pixels is set
             // to (1, 2, 3).
             p.setPixel(24 * 7 + 3 * 7 + 2, 24 * 2 + 3 * 1 + 1, Rgb{1, 2, 3});
         }),
         opts(3, false), colors,
         "cell (7, 2), pixel (7, 1): its 3 x 3 block at (189, 51) holds two colours, #FFFFFF and #010203"},
        {"a pair of two nearest colours", picture(true, 2, [&](RgbImage& p) {
             for (int j = 0; j < 2; ++j)
                 for (int i = 0; i < 4; ++i) p.setPixel(16 + 4 * 2 + i, 2 * 1 + j, Rgb{10, 10, 10});
             // All eight picture pixels of the 4 x 2 pair at (24, 2) are set near BAK, then one is
             // set near PF0.
             p.setPixel(16 + 4 * 2 + 3, 2 * 1 + 1, Rgb{180, 120, 40});
         }),
         opts(2, true, true), colors,
         "cell (1, 0), pixel (4, 1): its 4 x 2 block at (24, 2) holds #0A0A0A (nearest BAK) and #B47828 (nearest PF0)"},
        {"colours that cannot be told apart", picture(true, 1, [](RgbImage&) {}), opts(1, true), same,
         "BAK and PF2 have the same colour #000000, so the picture cannot tell them apart"},
        {"more distinct cells than a font holds", draw(many, colors, false, 1), opts(1, false, false, true), colors,
         "cell (8, 2) is distinct cell 129, one more than the 128 characters of a font"},
        {"more new cells than blank codes", draw(screen, colors, false, 1), opts(1, false, false, true, &full),
         colors, "cell (7, 0) is new character 8, one more than the font's 7 blank codes besides code 0"},
    };
    for (const Case& c : cases) {
        ScreenImport out;
        // A refusal must leave this value in the result unchanged.
        out.columns = 77;
        const Outcome imported = importScreenPicture(c.picture, c.colors, c.options, out);
        EXPECT_FALSE(imported) << c.name;
        EXPECT_EQ(imported.reason(), c.error) << c.name;
        EXPECT_EQ(out.columns, 77) << c.name << ": the result changed";
    }
}

}  // namespace
}  // namespace pw
