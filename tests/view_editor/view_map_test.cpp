// The view map's rules without a window: the export region, stamping a set,
// one mouse event over the map, the typed region values, and the .ved and
// .bin files by their bytes.
#include "view_editor/view_map.h"

#include <gtest/gtest.h>

#include <climits>

#include "assets/default_atari_font.h"
#include "formats/byte_io.h"
#include "formats/font_file.h"
#include "render/render_test_util.h"
#include "view_editor/view_export.h"
#include "formats/view_file.h"

namespace pw {
namespace {

using testing::hitBoxes;
using testing::startedWorkspace;

// From the cases: x + width must stay at or below 59 and y + height at or below 39. Zero width or
// height is allowed, negative sizes are not, and INT_MAX values that would overflow the sum are
// rejected.
TEST(ExportRegion, IsValidOnlyWithRoomToSpareInsideTheMap) {
    const struct {
        ExportRegion r;
        bool valid;
    } cases[] = {
        {{0, 0, 4, 4}, true},     {{0, 0, 59, 39}, true},  {{1, 0, 59, 4}, false}, {{0, 1, 4, 39}, false},
        {{0, 40, 0, 0}, false},   {{59, 39, 0, 0}, true},  {{60, 0, 0, 0}, false}, {{10, 10, 0, 5}, true},
        {{0, 0, -1, 4}, false},   {{INT_MAX, 0, 1, 1}, false}, {{0, 0, INT_MAX, 1}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidRegion(c.r), c.valid) << c.r.x << "," << c.r.y << " " << c.r.width << "x" << c.r.height;
}

TEST(StampSet, CopiesTheSetButNotItsEmptyCellsOrWhatFallsOffTheMap) {
    Workspace ws = startedWorkspace();
    // Set 4 gets two cells: cell 0 lands on the stamp point and cell 24 lands four columns right
    // and four rows down, as the stamp at (2, 3) shows with (6, 7).
    ws.currentSet = 4;
    ws.set(4).cells[0] = 10;
    ws.set(4).cells[24] = 20;
    ws.view[59][39] = 7;
    // At (58, 38), cell 24 would land at (62, 42), off the map, so it is dropped. The count of 2
    // is the stamped (58, 38) plus the 7 already at (59, 39).
    stampSet(ws, 58, 38);
    EXPECT_EQ(ws.view[58][38], 10);
    EXPECT_EQ(ws.view[59][39], 7);  // an empty set cell leaves the map as it is
    int changed = 0;
    for (const auto& column : ws.view)
        for (int cell : column) changed += cell != EmptyCell;
    EXPECT_EQ(changed, 2);

    stampSet(ws, 2, 3);
    EXPECT_EQ(ws.view[2][3], 10);
    EXPECT_EQ(ws.view[6][7], 20);
    // Clearing empties every cell.
    clearViewMap(ws);
    EXPECT_EQ(ws.view[2][3], EmptyCell);
}

TEST(ViewMapMouse, PaintsStampsAndEmptiesTheCellUnderTheMouse) {
    Workspace ws = startedWorkspace();
    ws.pickedChar = 33;
    // Cells share their border lines, which go to the lower cell.
    MapMouseResult r = viewMapMouse(ws, hitBoxes(), 16, 0, LeftButton);
    EXPECT_TRUE(r.onCell && r.changed && !r.stampPreview);
    EXPECT_EQ(r.column, 0);
    EXPECT_EQ(ws.view[0][0], 33);
    // Moving without a button reports the cell but paints nothing.
    r = viewMapMouse(ws, hitBoxes(), 17, 0, NoButton);
    EXPECT_EQ(r.column, 1);
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(ws.view[1][0], EmptyCell);
    EXPECT_FALSE(viewMapMouse(ws, hitBoxes(), 961, 5, LeftButton).onCell);
    EXPECT_FALSE(viewMapMouse(ws, hitBoxes(), 5, 641, LeftButton).onCell);
    EXPECT_EQ(viewMapMouse(ws, hitBoxes(), 960, 640, NoButton).column, 59);

    // Set draw: the set follows the mouse, the left button stamps, the right empties one cell.
    ws.viewSetDraw = true;
    ws.set(1).cells[0] = 1;
    ws.set(1).cells[1] = 2;
    // 16 * 10 + 3 is inside column 10, row 5. With no button only the stamp preview is reported
    // and the map is unchanged.
    r = viewMapMouse(ws, hitBoxes(), 16 * 10 + 3, 16 * 5 + 3, NoButton);
    EXPECT_TRUE(r.stampPreview);
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(ws.view[10][5], EmptyCell);
    r = viewMapMouse(ws, hitBoxes(), 16 * 10 + 3, 16 * 5 + 3, LeftButton);
    EXPECT_TRUE(r.changed && !r.stampPreview);
    EXPECT_EQ(ws.view[10][5], 1);
    EXPECT_EQ(ws.view[11][5], 2);
    // The right button empties only the cell under the mouse, here (11, 5), leaving the stamped
    // (10, 5).
    viewMapMouse(ws, hitBoxes(), 16 * 11 + 3, 16 * 5 + 3, RightButton);
    EXPECT_EQ(ws.view[10][5], 1);
    EXPECT_EQ(ws.view[11][5], EmptyCell);
    EXPECT_EQ(viewEditorTitle(11, 5), "View Editor  (X: 11, Y: 5)");
}

// `replaced` is true when the typed number was clamped, e.g. width "75" becomes 59. "", "007" and
// "59" are taken as read, and a number too long for an int is clamped too.
TEST(RegionEntries, TypedValuesAreClampedToTheMap) {
    const struct {
        RegionField f;
        const char* text;
        int value;
        bool replaced;
    } cases[] = {
        {RegionField::Width, "75", 59, true},   {RegionField::StartX, "60", 59, true},
        {RegionField::StartX, "59", 59, false}, {RegionField::StartY, "45", 39, true},
        {RegionField::Height, "40", 39, true},  {RegionField::Height, "39", 39, false},
        {RegionField::StartY, "", 0, false},    {RegionField::Width, "007", 7, false},
        {RegionField::StartX, "99999999999999999999", 59, true},
    };
    for (const auto& c : cases) {
        const TypedValue v = typedRegionValue(c.f, c.text);
        EXPECT_EQ(v.value, c.value) << c.text;
        EXPECT_EQ(v.replaced, c.replaced) << c.text;
    }
    ExportRegion r;
    // `regionField` returns a reference to the chosen field, so assigning through it changes the
    // region.
    regionField(r, RegionField::Height) = 12;
    EXPECT_EQ(r.height, 12);
}

// The four magic bytes with no cell data after them.
Bytes magicOnly() { return Bytes{'V', 'E', 'D', 'T'}; }

TEST(ViewFile, BytesOfAnEmptyMapAndWhatTheReaderMakesOfOthers) {
    Workspace ws = startedWorkspace();
    // 9604 bytes: the magic, then 2400 cells of four bytes, each 0xFF, which is how an empty cell
    // is stored.
    Bytes expected(9604, 0xFF);
    const Bytes magic = magicOnly();
    std::copy(magic.begin(), magic.end(), expected.begin());
    EXPECT_EQ(viewFileBytes(ws), expected);

    // A file that holds only the magic reads as a map of zeros.
    ASSERT_TRUE(applyViewFile(ws, magicOnly()));
    for (const auto& column : ws.view)
        for (int cell : column) ASSERT_EQ(cell, 0);

    // Values that are no character code become empty; the rest round-trips.
    ByteWriter w;
    w.writeLong(ViewFileMagic);
    // Writes row 0 from the left. 128, -2 and INT_MIN become empty (-1), -1 stays empty, and
    // column 6, past the data, is 0.
    for (std::int32_t v : {65, 128, -2, INT_MIN, 127, -1}) w.writeLong(v);
    ASSERT_TRUE(applyViewFile(ws, w.bytes()));
    const int expectedRow[] = {65, -1, -1, -1, 127, -1, 0};
    for (int x = 0; x < 7; ++x) EXPECT_EQ(ws.view[x][0], expectedRow[x]) << x;
    Workspace copy = startedWorkspace();
    // Writing the map and reading it back gives the same cells.
    ASSERT_TRUE(applyViewFile(copy, viewFileBytes(ws)));
    EXPECT_EQ(copy.view, ws.view);

    const auto before = ws.view;
    // A wrong magic is reported and the map is left as it was.
    EXPECT_TRUE(applyViewFile(ws, Bytes{'F', 'P', 'R', 'J', 1, 2}).isWrongMagic());
    EXPECT_EQ(ws.view, before);
}

TEST(ViewFile, TheRegionExportHoldsEachNonEmptyCellsGlyphRowByRow) {
    Workspace ws = startedWorkspace();
    EXPECT_TRUE(regionGlyphBytes(ws).empty());  // the default region of an empty map
    ws.view[0][0] = 65;
    ws.view[2][0] = 66;
    ws.view[1][1] = 1;
    // A glyph is eight bytes at 8 * code in the font, e.g. code 65 starts at 520.
    const Bytes g65(DefaultAtariFont.begin() + 520, DefaultAtariFont.begin() + 528);
    const Bytes g66(DefaultAtariFont.begin() + 528, DefaultAtariFont.begin() + 536);
    const Bytes g1(DefaultAtariFont.begin() + 8, DefaultAtariFont.begin() + 16);
    // Only row 0, four wide: the bytes for (0, 0) then (2, 0). Empty cells add nothing.
    ws.exportRegion = {0, 0, 4, 1};
    Bytes expected = g65;
    expected.insert(expected.end(), g66.begin(), g66.end());
    EXPECT_EQ(regionGlyphBytes(ws), expected);
    // Four rows add (1, 1) after all of row 0, so the bytes run row by row.
    ws.exportRegion = {0, 0, 4, 4};
    expected.insert(expected.end(), g1.begin(), g1.end());
    EXPECT_EQ(regionGlyphBytes(ws), expected);
    ws.exportRegion = {0, 0, 0, 4};  // valid, and empty
    EXPECT_TRUE(regionGlyphBytes(ws).empty());
    ws.exportRegion = {1, 0, 59, 4};  // not valid
    EXPECT_TRUE(regionGlyphBytes(ws).empty());
    // The glyphs come from the current slot.
    ws.exportRegion = {0, 0, 1, 1};
    // Slot 2 is blank, so the glyph is eight zero bytes.
    ws.currentSlot = 2;
    EXPECT_EQ(regionGlyphBytes(ws), Bytes(8, 0));
}

TEST(ViewFile, TheRegionExportTakesEachRowsGlyphsFromTheFontThatDrawsIt) {
    Workspace ws = startedWorkspace();
    // Patterns slot 3's glyphs so each code has distinct bytes, and fills the view with codes from
    // -1 to GlyphCount - 1, which includes empty cells.
    for (int code = 0; code < GlyphCount; ++code)
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) ws.slot(3).glyphs[code].pixel[x][y] = (x * y + code) % 2;
    for (int y = 0; y < ViewHeight; ++y)
        for (int x = 0; x < ViewWidth; ++x) ws.view[x][y] = (3 * x + y) % (GlyphCount + 1) - 1;
    // The regions include ones that are not valid or fall partly off the map, e.g. {50, 30, 20,
    // 20} and {-3, -2, 8, 8}.
    const ExportRegion regions[] = {{0, 0, 59, 39}, {5, 2, 10, 6}, {50, 30, 20, 20}, {-3, -2, 8, 8}, {7, 7, 0, 3}};

    // While every row follows the current slot, the bytes are the current slot's glyphs of the region's codes.
    for (const int current : {1, 3})
        for (const ExportRegion& r : regions) {
            ws.currentSlot = current;
            EXPECT_EQ(regionGlyphBytes(ws, r), glyphBytes(ws, regionCells(ws, r)))
                << "slot " << current << ", region " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        }

    // A row with a font of its own gives that font's bytes.
    ws.currentSlot = 1;
    // The arguments are row then slot, as the expected bytes below show: row 3 uses slot 3 and row
    // 5 uses blank slot 2.
    ws.view.setRowFont(3, 3);
    ws.view.setRowFont(5, 2);  // slot 2 is blank
    for (const ExportRegion& r : regions) {
        Bytes expected;
        // `regionSpan` gives the bounds the expected bytes are built over, cell by cell in each
        // row, with each row's font.
        const RegionSpan span = regionSpan(r);
        for (int y = span.top; y < span.bottom; ++y) {
            const PackedFont font = packedFont(ws, y == 3 ? 3 : y == 5 ? 2 : 1);
            for (int x = span.left; x < span.right; ++x)
                if (const int code = ws.view[x][y]; code != EmptyCell)
                    expected.insert(expected.end(), font.begin() + 8 * code, font.begin() + 8 * code + 8);
        }
        EXPECT_EQ(regionGlyphBytes(ws, r), expected) << "region " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
    // The overload without a region uses the export region and still takes row 3's glyph from slot
    // 3.
    ws.exportRegion = {0, 3, 1, 1};
    const PackedFont three = packedFont(ws, 3);
    const int code = ws.view[0][3];
    EXPECT_EQ(regionGlyphBytes(ws), Bytes(three.begin() + 8 * code, three.begin() + 8 * code + 8));
}

}  // namespace
}  // namespace pw
