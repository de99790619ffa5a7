// Pictures of screens over several fonts: the rows are cut into the bands
// the slow, obvious search finds, a picture of three fonts' worth of cells
// comes back as three fonts that draw it again, and a picture that one font
// holds comes back as the single-font import makes it.
#include "imports/screen_fonts_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <tuple>

#include "model/glyph_bits.h"

namespace pw {
namespace {

// Every cut of `rows` rows into bands, as heights from the top.
void everyCut(int rows, std::vector<int>& heights, const std::function<void(const std::vector<int>&)>& visit) {
    if (rows == 0) {
        visit(heights);
        return;
    }
    for (int h = 1; h <= rows; ++h) {
        heights.push_back(h);
        everyCut(rows - h, heights, visit);
        heights.pop_back();
    }
}

// What rows top .. top + count - 1 need beyond a font's room, counted the
// plain way: the distinct cells that no start font character shows, against
// the start font's blank codes besides 0 (its code 0 is blank, so the blank
// cell takes no other code), or against 128 without one.
int overflowPlainly(const ScreenCells& c, int top, int count, const PackedFont* start) {
    std::set<std::uint64_t> known;
    int room = GlyphCount;
    if (start) {
        room = 0;
        for (int code = 0; code < GlyphCount; ++code) {
            const std::uint64_t g = glyphRowBits(*start, code);
            known.insert(g);
            if (code != 0 && g == 0) ++room;
        }
    }
    std::set<std::uint64_t> fresh;
    for (int k = top * c.columns; k < (top + count) * c.columns; ++k)
        if (!known.count(c.cells[k])) fresh.insert(c.cells[k]);
    return static_cast<int>(fresh.size()) - room;
}

// overflowPlainly of every run of rows: need[s][e] for rows s .. e - 1.
using Needs = std::vector<std::vector<int>>;

Needs needsPlainly(const ScreenCells& c, const PackedFont* start) {
    Needs need(c.rows + 1, std::vector<int>(c.rows + 1, 0));
    for (int s = 0; s < c.rows; ++s)
        for (int e = s + 1; e <= c.rows; ++e) need[s][e] = overflowPlainly(c, s, e - s, start);
    return need;
}

// The fewest bands that all fit, the tallest first band first.
std::vector<int> fewestSlowly(const Needs& need, int rows, int most) {
    std::vector<int> best, heights;
    everyCut(rows, heights, [&](const std::vector<int>& cut) {
        if (static_cast<int>(cut.size()) > most) return;
        int top = 0;
        for (const int h : cut) {
            if (need[top][top + h] > 0) return;
            top += h;
        }
        if (best.empty() || cut.size() < best.size() || (cut.size() == best.size() && cut > best)) best = cut;
    });
    return best;
}

// Exactly min(count, rows) bands: the smallest largest overflow, then the
// smallest sum, then the bands that end first.
std::vector<int> balancedSlowly(const Needs& need, int rows, int count) {
    count = std::min(count, rows);
    std::tuple<int, int, std::vector<int>> best{0, 0, {}};
    bool found = false;
    std::vector<int> heights;
    everyCut(rows, heights, [&](const std::vector<int>& cut) {
        if (static_cast<int>(cut.size()) != count) return;
        int largest = 0, total = 0, top = 0;
        for (const int h : cut) {
            const int over = std::max(0, need[top][top + h]);
            largest = std::max(largest, over);
            total += over;
            top += h;
        }
        const std::tuple<int, int, std::vector<int>> key{largest, total, cut};
        if (!found || key < best) best = key;
        found = true;
    });
    return std::get<2>(best);
}

// Rows of 60 cells drawn from a window of glyphs that slides down the
// picture, so that a few rows fill a font and neighbouring rows share some.
ScreenCells slidingCells(std::mt19937_64& rng, const std::vector<std::uint64_t>& glyphs, int rows) {
    ScreenCells c;
    c.columns = 60;
    c.rows = rows;
    const int width = 30 + static_cast<int>(rng() % 60), step = 5 + static_cast<int>(rng() % 40);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < c.columns; ++x)
            c.cells.push_back(glyphs[(y * step + rng() % width) % glyphs.size()]);
    return c;
}

std::vector<std::uint64_t> distinctGlyphs(std::mt19937_64& rng, int count) {
    std::set<std::uint64_t> seen{0};
    std::vector<std::uint64_t> glyphs;
    while (static_cast<int>(glyphs.size()) < count)
        if (const std::uint64_t g = rng(); seen.insert(g).second) glyphs.push_back(g);
    return glyphs;
}

TEST(ScreenFontsImport, BandCutsAreThoseOfTheSlowSearch) {
    // Hand-made: rows of 60 cells each, none shared, so two rows fill a font.
    {
        std::mt19937_64 rng(60);
        const std::vector<std::uint64_t> glyphs = distinctGlyphs(rng, 300);
        ScreenCells c;
        c.columns = 60;
        c.rows = 5;
        c.cells.assign(glyphs.begin(), glyphs.end());
        EXPECT_EQ(fewestBands(c, nullptr, 3), (std::vector<int>{2, 2, 1}));
        EXPECT_EQ(fewestBands(c, nullptr, 2), std::vector<int>{});
        EXPECT_EQ(balancedBands(c, nullptr, 1), std::vector<int>{5});
        // 1+4 needs 112 more, 2+3 and 3+2 need 52: the first to end wins.
        EXPECT_EQ(balancedBands(c, nullptr, 2), (std::vector<int>{2, 3}));
        EXPECT_EQ(balancedBands(c, nullptr, 9), (std::vector<int>{1, 1, 1, 1, 1}));
    }
    std::mt19937_64 rng(28);
    for (int round = 0; round < 40; ++round) {
        const std::vector<std::uint64_t> glyphs = distinctGlyphs(rng, 400);
        const int rows = 3 + static_cast<int>(rng() % 6);
        const ScreenCells c = slidingCells(rng, glyphs, rows);
        // Every other round starts from a font that already shows some of
        // the glyphs, which leaves it fewer free codes.
        PackedFont start{};
        const bool withStart = round % 2 == 1;
        if (withStart) {
            const int shown = 60 + static_cast<int>(rng() % 50);
            for (int code = 1; code <= shown; ++code) storeGlyphRows(start, code, glyphs[rng() % glyphs.size()]);
        }
        const PackedFont* font = withStart ? &start : nullptr;
        const Needs need = needsPlainly(c, font);
        for (int most = 1; most <= rows; ++most)
            ASSERT_EQ(fewestBands(c, font, most), fewestSlowly(need, rows, most)) << "round " << round << ", most " << most;
        for (int count = 1; count <= rows + 1; ++count)
            ASSERT_EQ(balancedBands(c, font, count), balancedSlowly(need, rows, count))
                << "round " << round << ", count " << count;
    }
}

// A picture of 40 x 24 cells in three bands of eight rows, each band drawn
// from 100 glyphs of its own (300 in all): the first row of each band shows
// 40 of its glyphs that the band above lacks, so no band can take a row more.
struct BandedPicture {
    std::vector<PackedFont> fonts;
    ScreenMap map{};
    RgbImage picture;
};

// Draws each band's rows with its own font.
RgbImage drawBands(const std::vector<PackedFont>& fonts, const std::vector<ScreenBand>& bands, const ScreenMap& map,
                   int columns, int rows, const ColorRegisters& colors, bool multicolour) {
    RgbImage image = screenImage(fonts[0], map, columns, rows, colors, multicolour, 1);
    for (std::size_t k = 1; k < bands.size(); ++k) {
        const RgbImage band = screenImage(fonts[k], map, columns, rows, colors, multicolour, 1);
        for (int y = 8 * bands[k].top; y < 8 * (bands[k].top + bands[k].rows); ++y)
            for (int x = 0; x < image.width; ++x) image.setPixel(x, y, band.pixel(x, y));
    }
    return image;
}

BandedPicture bandedPicture(bool multicolour, const ColorRegisters& colors) {
    std::mt19937_64 rng(300);
    const std::vector<std::uint64_t> glyphs = distinctGlyphs(rng, 300);
    BandedPicture p;
    std::vector<ScreenBand> bands;
    for (auto& column : p.map) column.fill(EmptyCell);
    for (int b = 0; b < 3; ++b) {
        PackedFont font{};
        for (int code = 0; code < 100; ++code) storeGlyphRows(font, code, glyphs[100 * b + code]);
        p.fonts.push_back(font);
        bands.push_back(ScreenBand{8 * b, 8, 0, {}});
        for (int k = 0; k < 40 * 8; ++k)
            p.map[k % 40][8 * b + k / 40] = k < 100 ? k : static_cast<int>(rng() % 100);
    }
    p.picture = drawBands(p.fonts, bands, p.map, 40, 24, colors, multicolour);
    return p;
}

int differingPixels(const RgbImage& a, const RgbImage& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) n += !(a.pixel(x, y) == b.pixel(x, y));
    return n;
}

TEST(ScreenFontsImport, ThreeFontsOfCellsBecomeThreeFontsThatDrawThePictureAgain) {
    const ColorRegisters colors;
    for (const bool multicolour : {false, true}) {
        SCOPED_TRACE(multicolour ? "four-colour" : "one-colour");
        const BandedPicture p = bandedPicture(multicolour, colors);
        ScreenImportOptions options;
        options.multicolour = multicolour;

        // Three fonts (or more allowed) hold it exactly, in slots 2, 3 and 4.
        for (const int allowed : {3, 5}) {
            ScreenFontsImport r;
            ASSERT_TRUE(importScreenFonts(p.picture, colors, options, allowed, 2, r).ok());
            ASSERT_EQ(r.bands.size(), 3u);
            ASSERT_EQ(r.fonts.size(), 3u);
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(r.bands[k].top, 8 * k);
                EXPECT_EQ(r.bands[k].rows, 8);
                EXPECT_EQ(r.bands[k].slot, 2 + k);
                EXPECT_EQ(r.bands[k].report.distinctCells, 100);
            }
            for (int y = 0; y < ViewHeight; ++y) EXPECT_EQ(r.rowSlot[y], y < 24 ? 2 + y / 8 : 0) << "row " << y;
            EXPECT_FALSE(r.reduced);
            EXPECT_EQ(reducedFontsNote(r), "");
            EXPECT_EQ(r.report.distinctCells, 300);
            EXPECT_EQ(r.report.codesUsed, 300);
            EXPECT_EQ(r.report.cellsChanged, 0);
            // Each band's font made as the single-font import makes one:
            // its cells from code 0 in the order they first appear.
            for (int k = 0; k < 3; ++k) EXPECT_EQ(r.fonts[k], p.fonts[k]) << "band " << k;
            EXPECT_EQ(r.map, p.map);
            EXPECT_EQ(differingPixels(drawBands(r.fonts, r.bands, r.map, r.columns, r.rows, colors, multicolour),
                                      p.picture),
                      0);
        }

        // Two fonts cannot hold it: two bands of balanced overflow, merged;
        // what differs from the picture is what the report counts.
        ScreenFontsImport two;
        ASSERT_TRUE(importScreenFonts(p.picture, colors, options, 2, 7, two).ok());
        ASSERT_EQ(two.bands.size(), 2u);
        EXPECT_TRUE(two.reduced);
        EXPECT_EQ(reducedFontsNote(two), "2 fonts could not hold every cell: cells were merged in the fonts of slots 7 and 8");
        ScreenCells cells;
        ASSERT_TRUE(readScreenCells(p.picture, colors, options, cells).ok());
        EXPECT_EQ(std::vector<int>({two.bands[0].rows, two.bands[1].rows}), balancedBands(cells, nullptr, 2));
        EXPECT_EQ(two.bands[1].top, two.bands[0].rows);
        EXPECT_GT(two.report.cellsChanged, 0);
        EXPECT_EQ(two.report.cellsChanged, two.bands[0].report.cellsChanged + two.bands[1].report.cellsChanged);
        EXPECT_EQ(differingPixels(drawBands(two.fonts, two.bands, two.map, two.columns, two.rows, colors, multicolour),
                                  p.picture),
                  two.report.atariPixelsChanged);

        // Exact, it refuses, naming the first cell the second font lacks room for.
        options.exact = true;
        ScreenFontsImport refused;
        const Outcome why = importScreenFonts(p.picture, colors, options, 2, 7, refused);
        EXPECT_FALSE(why.ok());
        EXPECT_EQ(why.reason(),
                  "2 fonts cannot hold the picture exactly: in the font of the rows from 8 on, cell (28, 16) is "
                  "distinct cell 129, one more than the 128 characters of a font");
        EXPECT_TRUE(refused.fonts.empty());
    }
}

TEST(ScreenFontsImport, APictureOneFontHoldsComesBackAsTheSingleFontImport) {
    const ColorRegisters colors;
    std::mt19937_64 rng(128);
    struct Case {
        bool multicolour;
        int scale;
        int glyphs;      // distinct glyphs of the picture
        bool withStart;  // a start font that shows some of them
        int fonts;
        bool exact;
    };
    const Case cases[] = {
        {false, 1, 128, false, 1, false}, {false, 1, 128, false, 4, false}, {true, 2, 90, false, 10, false},
        {false, 1, 60, true, 3, false},   {true, 1, 200, false, 1, false},  {false, 1, 200, false, 1, true},
        {true, 1, 70, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.glyphs) + " glyphs, " + std::to_string(c.fonts) + " fonts");
        const std::vector<std::uint64_t> glyphs = distinctGlyphs(rng, c.glyphs);
        ScreenCells cells;
        cells.columns = 30;
        cells.rows = 10;
        for (int k = 0; k < 300; ++k) cells.cells.push_back(glyphs[k < c.glyphs ? k : rng() % c.glyphs]);
        std::shuffle(cells.cells.begin(), cells.cells.end(), rng);
        // Drawn cell by cell, each as a one-cell screen.
        RgbImage picture{8 * c.scale * 30, 8 * c.scale * 10,
                         std::vector<std::uint8_t>(static_cast<std::size_t>(64 * c.scale * c.scale) * 300 * 3)};
        ScreenMap one{};
        one[0][0] = 0;
        for (int k = 0; k < 300; ++k) {
            PackedFont font{};
            storeGlyphRows(font, 0, cells.cells[k]);
            const RgbImage cell = screenImage(font, one, 1, 1, colors, c.multicolour, c.scale);
            for (int y = 0; y < cell.height; ++y)
                for (int x = 0; x < cell.width; ++x)
                    picture.setPixel(cell.width * (k % 30) + x, cell.height * (k / 30) + y, cell.pixel(x, y));
        }
        PackedFont start{};
        for (int code = 1; code < 40; code += 2) storeGlyphRows(start, code, glyphs[rng() % glyphs.size()]);
        ScreenImportOptions options;
        options.multicolour = c.multicolour;
        options.scale = c.scale;
        options.exact = c.exact;
        options.startFont = c.withStart ? &start : nullptr;

        ScreenImport single;
        const Outcome expected = importScreenPicture(picture, colors, options, single);
        ScreenFontsImport fonts;
        const Outcome got = importScreenFonts(picture, colors, options, c.fonts, 1, fonts);
        ASSERT_EQ(got.ok(), expected.ok());
        if (!expected.ok()) {
            EXPECT_EQ(got.reason(), expected.reason());
            continue;
        }
        ASSERT_EQ(fonts.fonts.size(), 1u);
        EXPECT_EQ(fonts.fonts[0], single.font);
        EXPECT_EQ(fonts.map, single.map);
        EXPECT_EQ(fonts.rowSlot, (std::array<int, ViewHeight>{}));
        EXPECT_EQ(fonts.columns, single.columns);
        EXPECT_EQ(fonts.rows, single.rows);
        EXPECT_EQ(fonts.reduced, c.glyphs > GlyphCount);
        const ScreenImportReport& a = fonts.report;
        const ScreenImportReport& b = single.report;
        EXPECT_EQ(std::tie(a.distinctCells, a.codesUsed, a.cellsChanged, a.atariPixelsChanged, a.worstColumn,
                           a.worstRow, a.worstCount, a.picturePixelsRecoloured),
                  std::tie(b.distinctCells, b.codesUsed, b.cellsChanged, b.atariPixelsChanged, b.worstColumn,
                           b.worstRow, b.worstCount, b.picturePixelsRecoloured));
    }
}

TEST(ScreenFontsImport, RefusesFontsPastTheLastSlot) {
    const ColorRegisters colors;
    ScreenMap blank{};
    const RgbImage picture = screenImage(PackedFont{}, blank, 1, 1, colors, false, 1);
    ScreenFontsImport out;
    struct Case {
        int fonts, firstSlot;
        const char* reason;
    };
    const Case cases[] = {
        {0, 1, "the fonts are 0, not 1..10"},
        {11, 1, "the fonts are 11, not 1..10"},
        {3, 9, "3 fonts from slot 9 pass the slots 1..10"},
        {1, 0, "1 font from slot 0 pass the slots 1..10"},
    };
    for (const Case& c : cases) {
        const Outcome why = importScreenFonts(picture, colors, {}, c.fonts, c.firstSlot, out);
        EXPECT_EQ(why.reason(), c.reason);
    }
    EXPECT_TRUE(importScreenFonts(picture, colors, {}, 2, 9, out).ok());
    EXPECT_EQ(out.fonts.size(), 1u);
}

}  // namespace
}  // namespace pw
