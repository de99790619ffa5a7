// The View Editor's exports of its region come from the converter's own
// functions: the editor's bytes equal what pixelwick-convert writes for a
// project holding the same screen, with the same region, slot and options.
#include <gtest/gtest.h>

#include "conversion/screen_export.h"
#include "formats/project_file.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "view_editor/typed_text.h"

namespace pw {
namespace {

using testing::quoted;
using testing::readBytes;
using testing::runTool;
using testing::TempDir;
using testing::writeBytes;

// A project whose screen has codes in and around the region, drawn with slot
// 2 (its characters differ from slot 1's), and colours of its own.
Workspace screenProject() {
    Workspace ws;
    initStartupWorkspace(ws);
    // Each glyph of slot 2 gets one pixel per row y, at index (c + y) % 8, so codes c and c + 1
    // draw different diagonals and only codes eight apart share a pattern.
    for (int c = 0; c < GlyphCount; ++c)
        for (int y = 0; y < 8; ++y) ws.slot(2).glyphs[c].pixel[(c + y) % 8][y] = 1;
    // The current slot is 2, the slot the converter is given with --slot 2, so both sides draw the
    // region from the same characters.
    ws.currentSlot = 2;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) ws.view[x][y] = (x * 7 + y * 3) % 130 < 128 ? (x * 7 + y * 3) % 130 : EmptyCell;
    // Fields are x, y, width and height, the order regionOption writes them in, so the region
    // covers columns 3..11 and rows 2..6.
    ws.exportRegion = {3, 2, 9, 5};
    const int colours[] = {0x0E, 0x94, 0x28, 0xCA, 0x46, 0x8C};
    // The six values go to registers 1..6; register 0 keeps what initStartupWorkspace gave it.
    for (int i = 0; i < 6; ++i) ws.colors.reg[i + 1].value = colours[i];
    return ws;
}

// Writes the region as the converter's --region X,Y,W,H argument: {3, 2, 9, 5} becomes "3,2,9,5".
std::string regionOption(const ExportRegion& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height);
}

// Each case saves the project, converts it with the matching options, then asks the editor for the
// same export; the two byte strings must be equal.
TEST(ScreenExport, EveryFormatAndProgramEqualsTheConvertersFile) {
    TempDir dir;
    // format is the editor's index: the cases pair 0 with ca65, 1 with c, 2 with mads, 3 with
    // fastbasic and 4 with codes. An empty label goes with no --name, so the editor's default must
    // match the converter's.
    const struct {
        int format;
        std::string label;
        bool decimal;
        std::string segment;
        bool multicolour;
        std::string options;  // the converter's for the same choice
    } cases[] = {
        {0, "title", false, "RODATA", false, "-f ca65 --name title"},
        {0, "logo_1", true, "SCREENS", true, "-f ca65 --name logo_1 --dec --segment SCREENS --multicolour"},
        {1, "title_map", false, "RODATA", false, "-f c --name title_map"},
        {1, "", true, "RODATA", false, "-f c --dec"},
        {2, "map", false, "RODATA", false, "-f mads --name map"},
        {3, "screen", true, "RODATA", false, "-f fastbasic --name screen --dec"},
        {4, "", false, "RODATA", false, "-f codes"},
    };
    for (const auto& c : cases) {
        Workspace ws = screenProject();
        // Multicolour is not part of ScreenExportChoice; it reaches both sides through the
        // workspace and the project file written from it.
        ws.multicolour = c.multicolour;
        const std::string project = dir / "game.proj";
        writeBytes(project, projectFileBytes(ws));
        // The same output path goes to screenExportBytes, so both sides see the same output name.
        const std::string out = dir / "level_one.out";
        const auto run = runTool(std::string(PIXELWICK_CONVERT) + " " + c.options + " --slot 2 --region " +
                                 regionOption(ws.exportRegion) + " " + quoted(project) + " " + quoted(out));
        ASSERT_EQ(run.exitCode, 0) << c.options << ": " << run.output;

        const ScreenExportChoice choice{c.format, c.label, c.decimal, c.segment};
        Bytes bytes;
        // A falsy result means the export went through; a refusal carries a reason, as the next
        // test shows.
        ASSERT_FALSE(screenExportBytes(ws, choice, out, bytes)) << c.options;
        EXPECT_EQ(bytes, readBytes(out)) << c.options;
        // Two empty results would pass the comparison above, so emptiness is checked on its own.
        EXPECT_FALSE(bytes.empty()) << c.options;
    }
    // No --format is given, so the .xex output name is all that selects the program;
    // screenProgramBytes takes no choice.
    for (const bool multicolour : {false, true}) {
        Workspace ws = screenProject();
        ws.multicolour = multicolour;
        const std::string project = dir / "game.proj";
        writeBytes(project, projectFileBytes(ws));
        const std::string out = dir / "game.xex";
        const auto run = runTool(std::string(PIXELWICK_CONVERT) + " --slot 2 --region " + regionOption(ws.exportRegion) +
                                 (multicolour ? " --multicolour " : " ") + quoted(project) + " " + quoted(out));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        Bytes bytes;
        ASSERT_FALSE(screenProgramBytes(ws, bytes));
        EXPECT_EQ(bytes, readBytes(out)) << multicolour;
    }
}

TEST(ScreenExport, OptionsTheConverterRefusesAreRefusedWithItsReason) {
    Workspace ws = screenProject();
    // A region wider than the Atari's screen and a label the language refuses.
    ws.exportRegion = {0, 0, 45, 4};
    Bytes bytes;
    // 45 columns cannot fit the 40 x 24 screen, so the program export refuses the region.
    const auto wide = screenProgramBytes(ws, bytes);
    ASSERT_TRUE(wide);
    EXPECT_NE(wide->reason.find("40 x 24"), std::string::npos);
    // Format 1 is C; a label starting with a digit and holding a space is refused, and the reason
    // quotes it.
    const auto badLabel = screenExportBytes(ws, {1, "2bad name", false, "RODATA"}, "x.c", bytes);
    ASSERT_TRUE(badLabel);
    EXPECT_NE(badLabel->reason.find("2bad name"), std::string::npos);
    // For a refused choice the preview shows the refusal's reason in place of the text.
    EXPECT_EQ(screenExportPreview(ws, {1, "2bad name", false, "RODATA"}), badLabel->reason);
}

TEST(ScreenExport, PreviewShowsTheTextWithoutCarriageReturnsAndCodesAsHexRows) {
    Workspace ws;
    initStartupWorkspace(ws);
    ws.exportRegion = {0, 0, 3, 2};
    ws.view[0][0] = 0x21;
    ws.view[2][0] = 0x7F;
    ws.view[1][1] = 0x40;
    // The codes format previews one line per region row, each cell as two hex digits; cells left
    // as initStartupWorkspace made them read 00.
    EXPECT_EQ(screenExportPreview(ws, {4, "", false, "RODATA"}), "21 00 7F\n00 40 00\n");
    const std::string ca65 = screenExportPreview(ws, {0, "map", false, "RODATA"});
    EXPECT_EQ(ca65.find('\r'), std::string::npos);
    EXPECT_NE(ca65.find("map:"), std::string::npos) << ca65;
    EXPECT_NE(ca65.find("$21,$00,$7F"), std::string::npos) << ca65;
    // The label field starts with the converter's name for a file named after the project.
    ws.projectPath = "/games/2nd-level.proj";
    // "2nd-level" starts with a digit, so the expected label is the stem passed through the C
    // format's nameFromStem, not the stem as it stands.
    EXPECT_EQ(defaultScreenLabel(1, ws.projectPath), nameFromStem(*findTextFormat("c"), "2nd-level"));
    EXPECT_EQ(defaultScreenLabel(0, {}), "screen");
    // An empty label previews as that name.
    const std::string c = screenExportPreview(ws, {1, "", false, "RODATA"});
    // The C array is declared with the region's cell count, 3 x 2 = 6.
    EXPECT_NE(c.find(defaultScreenLabel(1, ws.projectPath) + "[6]"), std::string::npos) << c;
    EXPECT_EQ(defaultScreenLabel(4, ws.projectPath), "");
}

TEST(TypedText, CodesRefusalsAndTheRightEdge) {
    const struct {
        std::u32string text;
        int x, y;
        std::vector<std::pair<int, int>> cells;  // column, code
        std::vector<std::string> named;          // in the refusal; none: typed
    } cases[] = {
        {U" !AZ_", 2, 3, {{2, 0}, {3, 1}, {4, 33}, {5, 58}, {6, 63}}, {}},
        {U"`az{~\x7F", 0, 0, {{0, 96}, {1, 97}, {2, 122}, {3, 123}, {4, 126}, {5, 127}}, {}},
        {U"HELLO", 57, 39, {{57, 40}, {58, 37}, {59, 44}}, {}},
        {U"A\u00E9B\tC\u00E9", 0, 0, {}, {"\"\u00E9\"", "U+0009"}},
        {U"\U0001F600", 5, 5, {}, {"\"\U0001F600\""}},
    };
    for (const auto& c : cases) {
        Workspace ws;
        initStartupWorkspace(ws);
        // Set 1 is filled with 9 and set drawing is on, yet the expected cells hold the typed
        // codes, so typing places codes directly.
        ws.set(1).cells.fill(9);
        ws.viewSetDraw = true;
        // Typing starts at the region's top-left corner and may run past its width of 4, as the
        // first case's five codes show.
        ws.exportRegion = {c.x, c.y, 4, 1};
        Screen expected = ws.view;
        // From the cases: characters 32..95 take code minus 32 (' ' 0, 'A' 33, '_' 63), 96..127
        // keep their value, and "HELLO" at column 57 keeps only H, E, L at columns 57..59.
        for (const auto& [column, code] : c.cells) expected[column][c.y] = code;
        std::string refusal;
        const Redraw redraw = typeText(ws, c.text, refusal);
        // The whole screen is compared, so a refused text changes no cell, not even those before
        // the refused character.
        EXPECT_TRUE(ws.view == expected) << c.x;
        if (c.named.empty()) {
            EXPECT_EQ(refusal, "");
            EXPECT_EQ(redraw, RedrawViewMap);
        } else {
            EXPECT_EQ(redraw, RedrawNothing);
            for (const std::string& n : c.named) EXPECT_NE(refusal.find(n), std::string::npos) << refusal;
            EXPECT_NE(refusal.find("no character"), std::string::npos) << refusal;
        }
    }
}

}  // namespace
}  // namespace pw
