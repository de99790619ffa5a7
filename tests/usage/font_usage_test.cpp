// Usage counts, "same as" and Compact on small documents, and Compact on
// random documents drawn before and after with the program's own drawing.
#include "usage/font_usage.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "model/canvas_geometry.h"
#include "model/glyph_bits.h"
#include "render/set_views.h"
#include "render/surface.h"
#include "view_editor/view_render.h"

namespace pw {
namespace {

// A map cell: column x, row y, and the code placed there.
struct Cell {
    int x, y, code;
};
// A cell of one set: the set number, the cell's index in it, and the code.
struct SetCell {
    int set, index, code;
};
// Gives one character of one slot a fixed shape.
struct Shape {
    int slot, code;
    GlyphRows rows;
};

// Every character of every slot starts with a shape of its own; the cases
// give some of them the same shape.
std::unique_ptr<Workspace> distinctFonts() {
    // Slot s's code c gets s in bits 8-15 and c+1 in the low byte, so no two characters anywhere
    // share a shape until a case sets one.
    auto ws = std::make_unique<Workspace>();
    prepareTables(*ws);
    for (int s = 1; s <= SlotCount; ++s)
        for (int c = 0; c < GlyphCount; ++c)
            ws->slot(s).glyphs[c] = glyphFromRows((GlyphRows{0x5A} << 56) | (GlyphRows(s) << 8) | GlyphRows(c + 1));
    return ws;
}

// Two shapes that differ from each other and from every generated shape, whose top byte is always
// 0x5A.
constexpr GlyphRows Arrow = 0x183C7E1818181800;
constexpr GlyphRows Ball = 0x003C7E7E7E7E3C00;

struct UsageCase {
    const char* name;
    // current is the workspace's current slot; slot is the slot that is counted and compacted.
    int current, slot;
    std::vector<Shape> shapes;
    std::vector<std::pair<int, int>> rowFonts;  // row, the slot it chose
    std::vector<Cell> map;
    std::vector<SetCell> sets;
    // used counts duplicates too, so used + unused is always 128; for example 3 + 125 in the first
    // case.
    int used, duplicates, unused;
    std::vector<std::pair<int, int>> sameAs;  // every duplicate and its first copy
    std::vector<std::pair<int, int>> uses;    // code, map uses + 1000 * set uses, for some codes
    // Codes merged, map cells rewritten, set cells rewritten, in that order.
    CompactCounts counts;
    std::vector<Cell> mapAfter;     // the map cells Compact rewrites, with their new codes
    std::vector<SetCell> setsAfter;  // the same for the set cells
};

// First case: 33, 65 and 66 are Arrows and 70 and 71 are Balls; the map uses 33 once, 65 twice and
// 71 once. So 3 are used, 65 is a duplicate of 33, and Compact rewrites two map cells. 66 is
// unused and 71 is the only used Ball, so neither is merged.
const UsageCase UsageCases[] = {
    {"a used copy merges, an unused copy stays free",
     1, 1,
     {{1, 33, Arrow}, {1, 65, Arrow}, {1, 66, Arrow}, {1, 70, Ball}, {1, 71, Ball}},
     {},
     {{0, 0, 33}, {1, 0, 65}, {2, 0, 65}, {3, 0, 71}},
     {},
     3, 1, 125,
     {{65, 33}},
     {{33, 1}, {65, 2}, {66, 0}, {70, 0}, {71, 1}},
     {1, 2, 0},
     {{1, 0, 33}, {2, 0, 33}},
     {}},
    {"a code used only in sets is used and merges there",
     1, 1,
     {{1, 5, Ball}, {1, 10, Ball}},
     {},
     {{0, 0, 5}},
     {{3, 4, 10}, {100, 24, 10}},
     2, 1, 126,
     {{10, 5}},
     {{5, 1}, {10, 2000}},
     {1, 0, 2},
     {},
     {{3, 4, 5}, {100, 24, 5}}},
    {"sets count only for the current slot",
     1, 2,
     {{2, 5, Ball}, {2, 10, Ball}},
     {{1, 2}},
     {{0, 0, 10}, {0, 1, 5}},
     {{1, 0, 10}},
     1, 0, 127,
     {},
     {{5, 1}, {10, 0}},
     {0, 0, 0},
     {},
     {}},
    {"rows that chose another slot are not the current slot's",
     1, 1,
     {{1, 20, Arrow}, {1, 21, Arrow}, {3, 20, Ball}, {3, 21, Ball}},
     {{2, 3}, {3, 1}},
     {{0, 0, 20}, {1, 0, 21}, {0, 2, 21}, {1, 2, 20}, {0, 3, 21}},
     {},
     2, 1, 126,
     {{21, 20}},
     {{20, 1}, {21, 2}},
     {1, 2, 0},
     {{1, 0, 20}, {0, 3, 20}},
     {}},
    {"a slot that only chosen rows draw",
     1, 3,
     {{1, 20, Arrow}, {1, 21, Arrow}, {3, 20, Ball}, {3, 21, Ball}},
     {{2, 3}, {3, 1}},
     {{0, 0, 20}, {1, 0, 21}, {0, 2, 21}, {1, 2, 20}, {0, 3, 21}},
     {{1, 0, 21}},
     2, 1, 126,
     {{21, 20}},
     {{20, 1}, {21, 1}},
     {1, 1, 0},
     {{0, 2, 20}},
     {}},
    {"code 0 is a first copy like any other",
     2, 2,
     {{2, 0, 0}, {2, 32, 0}, {2, 96, 0}},
     {},
     {{0, 0, 0}, {1, 0, 32}, {2, 0, 32}, {59, 39, 0}},
     {{1, 0, 32}, {100, 24, 0}},
     2, 1, 126,
     {{32, 0}},
     {{0, 1002}, {32, 1002}, {96, 0}},
     {1, 2, 1},
     {{1, 0, 0}, {2, 0, 0}},
     {{1, 0, 0}}},
    {"the first copy is the lowest used code of the shape",
     1, 1,
     {{1, 30, Ball}, {1, 40, Ball}, {1, 50, Ball}, {1, 60, Ball}, {1, 61, Arrow}, {1, 62, Arrow}},
     {},
     {{0, 5, 60}, {1, 5, 50}, {2, 5, 40}, {3, 5, 62}, {4, 5, 61}},
     {},
     5, 3, 123,
     {{50, 40}, {60, 40}, {62, 61}},
     {{30, 0}, {40, 1}},
     {3, 3, 0},
     {{0, 5, 40}, {1, 5, 40}, {3, 5, 61}},
     {}},
    {"a font with no uses has neither used nor duplicate characters",
     1, 1,
     {{1, 1, Ball}, {1, 2, Ball}},
     {},
     {},
     {},
     0, 0, 128,
     {},
     {{1, 0}, {2, 0}},
     {0, 0, 0},
     {},
     {}},
};

// Builds the case's document; the shapes go on top of distinctFonts, so only listed codes share a
// shape.
std::unique_ptr<Workspace> documentOf(const UsageCase& k) {
    auto ws = distinctFonts();
    ws->currentSlot = k.current;
    for (const Shape& s : k.shapes) ws->slot(s.slot).glyphs[s.code] = glyphFromRows(s.rows);
    for (const auto& [row, slot] : k.rowFonts) ws->view.setRowFont(row, slot);
    for (const Cell& c : k.map) ws->view[c.x][c.y] = c.code;
    for (const SetCell& c : k.sets) ws->set(c.set).cells[c.index] = c.code;
    return ws;
}

TEST(FontUsage, CountsSameAsAndCompactOfSmallDocuments) {
    for (const UsageCase& k : UsageCases) {
        SCOPED_TRACE(k.name);
        auto ws = documentOf(k);
        const FontUsage u = fontUsage(*ws, k.slot);
        EXPECT_EQ(u.slot, k.slot);
        EXPECT_EQ(u.usedCount(), k.used);
        EXPECT_EQ(u.duplicateCount(), k.duplicates);
        EXPECT_EQ(u.unusedCount(), k.unused);
        // Codes that are not duplicates must hold NoChar.
        std::array<int, GlyphCount> sameAs;
        sameAs.fill(NoChar);
        for (const auto& [code, first] : k.sameAs) sameAs[code] = first;
        EXPECT_EQ(u.sameAs, sameAs);
        for (const auto& [code, uses] : k.uses) {
            // A value such as 2000 means 0 map uses and 2 set uses.
            EXPECT_EQ(u.mapUses[code], uses % 1000) << "code " << code;
            EXPECT_EQ(u.setUses[code], uses / 1000) << "code " << code;
        }
        EXPECT_EQ(compactCounts(u), k.counts);

        // Compact: the listed cells change, the duplicates are blanked, nothing else moves.
        auto expected = documentOf(k);
        for (const Cell& c : k.mapAfter) expected->view[c.x][c.y] = c.code;
        for (const SetCell& c : k.setsAfter) expected->set(c.set).cells[c.index] = c.code;
        // Only the compacted slot's duplicates become blank; other slots keep the same codes'
        // shapes.
        for (const auto& [code, first] : k.sameAs) expected->slot(k.slot).glyphs[code] = Glyph{};
        EXPECT_EQ(compactFont(*ws, k.slot), k.counts);
        EXPECT_TRUE(ws->view == expected->view);
        for (int n = 1; n <= SetCount; ++n) EXPECT_EQ(ws->set(n).cells, expected->set(n).cells) << "set " << n;
        for (int s = 1; s <= SlotCount; ++s) EXPECT_TRUE(ws->slot(s).glyphs == expected->slot(s).glyphs) << "slot " << s;
        // Compacting a slot other than the current one must not switch slots.
        EXPECT_EQ(ws->currentSlot, k.current);
    }
}

TEST(FontUsage, TableLinesAndTheEditorsTexts) {
    const auto ws = documentOf(UsageCases[0]);
    const std::string table = usageTable(fontUsage(*ws, 1));
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits on LF; when the table ends with LF, start stops exactly at its size.
    for (std::size_t lf; (lf = table.find('\n', start)) != std::string::npos; start = lf + 1)
        lines.push_back(table.substr(start, lf - start));
    EXPECT_EQ(start, table.size()) << "the last line ends with LF";
    // A header line, one line per code 0-127, and a summary line.
    ASSERT_EQ(lines.size(), 130u);
    EXPECT_EQ(lines[0], "code\tmap\tsets\tsame_as");
    EXPECT_EQ(lines[1], "0\t0\t0\t-");
    EXPECT_EQ(lines[1 + 33], "33\t1\t0\t-");
    // The fourth column names the first copy, or "-" for codes that are not duplicates.
    EXPECT_EQ(lines[1 + 65], "65\t2\t0\t33");
    EXPECT_EQ(lines[1 + 66], "66\t0\t0\t-");
    EXPECT_EQ(lines[129], "# slot 1: 3 used, 1 duplicates, 125 unused");
    EXPECT_EQ(table.find('\r'), std::string::npos);

    EXPECT_EQ(compactQuestion(1, {6, 23, 4}),
              "Merge 6 duplicate characters of font 1 into their first copies, rewrite 23 map cells and 4 set "
              "cells, and blank 6 characters?");
    EXPECT_EQ(compactReport({0, 0, 0}), "0 codes merged, 0 map cells and 0 set cells rewritten");
    EXPECT_EQ(compactReport({10, 2400, 1}), "10 codes merged, 2400 map cells and 1 set cells rewritten");
}

// The map and every set as the program draws them.
std::vector<Pixel> drawn(const Workspace& ws) {
    // The map and every set thumbnail are appended into one pixel list, so a single comparison
    // covers them all.
    PixelImage map(ViewMapGeometry::Size.width, ViewMapGeometry::Size.height);
    Surface s = map.surface();
    drawViewMap(ws, s);
    std::vector<Pixel> pixels = map.data();
    PixelImage thumb(SetThumbnailGeometry::Size.width, SetThumbnailGeometry::Size.height);
    for (int n = 1; n <= SetCount; ++n) {
        Surface t = thumb.surface();
        drawSetThumbnail(ws, t, ThumbnailUse::SetPreview, n, 0, 0);
        pixels.insert(pixels.end(), thumb.data().begin(), thumb.data().end());
    }
    return pixels;
}

TEST(FontUsage, CompactLeavesEveryDrawnPixelAndASecondCompactChangesNothing) {
    // A fixed seed keeps the 40 documents the same on every run.
    std::mt19937 random(2026);
    // Both bounds are inclusive.
    const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int merged = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        auto ws = std::make_unique<Workspace>();
        prepareTables(*ws);
        // Few shapes, so that many characters are the same.
        std::vector<GlyphRows> shapes(pick(1, 8));
        // mt19937 yields 32-bit values, so two draws fill a 64-bit shape.
        for (GlyphRows& r : shapes) r = (GlyphRows(random()) << 32) | random();
        for (int s = 1; s <= SlotCount; ++s)
            for (Glyph& g : ws->slot(s).glyphs) g = glyphFromRows(shapes[pick(0, int(shapes.size()) - 1)]);
        ws->currentSlot = pick(1, SlotCount);
        ws->multicolour = pick(0, 1) == 1;
        // About one row in three chooses a slot; the rest keep 0.
        for (int y = 0; y < ViewHeight; ++y) ws->view.setRowFont(y, pick(0, 2) == 0 ? pick(1, SlotCount) : 0);
        for (auto& column : ws->view)
            for (auto& cell : column) cell = pick(0, 3) == 0 ? EmptyCell : pick(0, GlyphCount - 1);
        for (int n = 1; n <= SetCount; ++n)
            for (auto& cell : ws->set(n).cells) cell = pick(0, 1) == 0 ? EmptyCell : pick(0, GlyphCount - 1);
        // Half the rounds compact the current slot and half a random slot, so non-current slots
        // are covered too.
        const int slot = pick(0, 1) == 0 ? ws->currentSlot : pick(1, SlotCount);

        const FontUsage before = fontUsage(*ws, slot);
        const std::vector<Pixel> picture = drawn(*ws);
        const CompactCounts counts = compactFont(*ws, slot);
        // The counts Compact reports must match what compactCounts predicted from the usage before
        // any change.
        EXPECT_EQ(counts, compactCounts(before));
        merged += counts.codesMerged;
        // Merging only into identical shapes and blanking only codes that lose all their uses must
        // leave every drawn pixel unchanged.
        EXPECT_TRUE(drawn(*ws) == picture) << "the screen or a set draws differently after Compact";
        const FontUsage after = fontUsage(*ws, slot);
        EXPECT_EQ(after.duplicateCount(), 0);
        // Each merged code loses all its uses, so it moves from used to unused.
        EXPECT_EQ(after.unusedCount(), before.unusedCount() + counts.codesMerged);

        // Copy of the compacted document, so a second Compact can be shown to change nothing at
        // all.
        const auto once = std::make_unique<Workspace>(*ws);
        EXPECT_EQ(compactFont(*ws, slot), CompactCounts{});
        EXPECT_TRUE(ws->view == once->view);
        for (int s = 1; s <= SlotCount; ++s) EXPECT_TRUE(ws->slot(s).glyphs == once->slot(s).glyphs);
        for (int n = 1; n <= SetCount; ++n) EXPECT_EQ(ws->set(n).cells, once->set(n).cells);
    }
    // Guards against random documents so varied that Compact would never merge anything.
    EXPECT_GT(merged, 40) << "the random documents should hold duplicates to merge";
}

}  // namespace
}  // namespace pw
