// pixelwick-convert --stats and --compact as their users run them: a game's
// project with copies of characters and unused ones, its table, the project
// compacted and drawn again, and the command lines it refuses.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "formats/font_file.h"
#include "formats/project_file.h"
#include "formats/view_file.h"
#include "model/canvas_geometry.h"
#include "model/glyph_bits.h"
#include "render/set_views.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "view_editor/view_render.h"

namespace pw {
namespace {

using testing::quoted;
using testing::readBytes;
using testing::runTool;
using testing::TempDir;
using testing::writeBytes;

// One converter run, with its exit code, standard output and standard error kept apart.
struct ConvertRun {
    int exitCode;
    std::string out, err;
};

// The converter run in dir, its standard output and error apart.
ConvertRun convertIn(const TempDir& dir, const std::string& args) {
    // The shell first changes into dir, so bare file names in args resolve there. Standard error
    // goes to stderr.txt inside dir, which leaves run.output holding standard output alone. This
    // is also why every test directory afterwards holds a stderr.txt beside its own files.
    const auto run = runTool("cd " + quoted(dir.path()) + " && (" + quoted(PIXELWICK_CONVERT) + " " + args +
                             " 2>stderr.txt)");
    const Bytes err = readBytes(dir / "stderr.txt");
    return {run.exitCode, run.output, std::string(err.begin(), err.end())};
}

// std::getline drops the empty piece after a final newline, so "a\nb\n" gives two lines, not
// three.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Slot 1 of every character a shape of its own, but codes 100..109 copy
// 10..19; the map shows every code but 120..124, in 40 x 24 cells, and set
// 7 holds codes 100 and 5.
std::unique_ptr<Workspace> gameDocument() {
    auto ws = std::make_unique<Workspace>();
    initStartupWorkspace(*ws);
    for (int c = 0; c < GlyphCount; ++c)
        ws->slot(1).glyphs[c] = glyphFromRows((GlyphRows{0x81} << 40) | GlyphRows(c < 100 || c > 109 ? c : c - 90));
    // n counts the 960 cells in order: row by row, with x running fastest inside each row.
    int n = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            // The code cycles 0..122. Cycle positions 120..122 move up by 5 to 125..127, so for
            // example n = 121 gives 126, and codes 120..124 never reach the map.
            int code = n++ % 123;
            if (code >= 120) code += 5;
            ws->view[x][y] = code;
        }
    // Set 7 holds one copy (100, the same glyph as 10) and one ordinary code (5). The stats table
    // and the compact count both see these two cells.
    ws->set(7).cells[0] = 100;
    ws->set(7).cells[1] = 5;
    return ws;
}

// The map and every set thumbnail drawn into one pixel list, so that one comparison checks that
// nothing visible changed. Sets are numbered 1..SetCount here.
std::vector<Pixel> drawnScreenAndSets(const Workspace& ws) {
    PixelImage map(ViewMapGeometry::Size.width, ViewMapGeometry::Size.height);
    Surface s = map.surface();
    drawViewMap(ws, s);
    std::vector<Pixel> pixels = map.data();
    for (int n = 1; n <= SetCount; ++n) {
        PixelImage thumb(SetThumbnailGeometry::Size.width, SetThumbnailGeometry::Size.height);
        Surface t = thumb.surface();
        drawSetThumbnail(ws, t, ThumbnailUse::SetPreview, n, 0, 0);
        pixels.insert(pixels.end(), thumb.data().begin(), thumb.data().end());
    }
    return pixels;
}

// A startup workspace with the project applied on top. If the file fails to load, only the EXPECT
// records it, and the workspace is still returned.
std::unique_ptr<Workspace> readProject(const Bytes& bytes) {
    auto ws = std::make_unique<Workspace>();
    initStartupWorkspace(*ws);
    EXPECT_TRUE(applyProjectFile(*ws, bytes));
    return ws;
}

TEST(UsageCli, StatsNamesTheCopiesAndUnusedCharactersAndCompactMergesExactlyTheCopies) {
    TempDir dir;
    const auto game = gameDocument();
    writeBytes(dir / "game.proj", projectFileBytes(*game));

    const ConvertRun stats = convertIn(dir, "--stats game.proj");
    ASSERT_EQ(stats.exitCode, 0) << stats.err;
    EXPECT_EQ(stats.err, "");
    const auto lines = linesOf(stats.out);
    // A header line, one line per code, and the summary at index 129.
    ASSERT_EQ(lines.size(), 130u);
    EXPECT_EQ(lines[0], "code\tmap\tsets\tsame_as");
    // 960 cells over 123 codes: codes 0..99 of the cycle come 8 times, the rest 7 times.
    for (int c = 0; c < GlyphCount; ++c) {
        // The cycle position that code c came from: codes 125..127 were positions 120..122, so 126
        // maps back to 121.
        const int index = c >= 125 ? c - 5 : c;
        // 960 % 123 is 99, so the positions below 99 come up 8 times and the rest 7. For example,
        // code 98 gives 8, code 99 gives 7, and code 126 (position 121) gives 7.
        const int map = c >= 120 && c <= 124 ? 0 : (index < 960 % 123 ? 8 : 7);
        const int sets = c == 100 || c == 5 ? 1 : 0;
        // same_as names the lower code of each copied pair, so 100 reads 10 and 109 reads 19.
        const std::string sameAs = c >= 100 && c <= 109 ? std::to_string(c - 90) : "-";
        EXPECT_EQ(lines[1 + c], std::to_string(c) + "\t" + std::to_string(map) + "\t" + std::to_string(sets) + "\t" +
                                    sameAs);
    }
    // 123 used is the 128 codes less the 5 absent from the map, 10 duplicates are codes 100..109,
    // and 5 unused are codes 120..124.
    EXPECT_EQ(lines[129], "# slot 1: 123 used, 10 duplicates, 5 unused");

    const ConvertRun compact = convertIn(dir, "--compact game.proj compact.proj");
    ASSERT_EQ(compact.exitCode, 0) << compact.err;
    EXPECT_EQ(compact.out, "");
    // 70 map cells come from codes 100..109, each at cycle position 99 or above and so drawn 7
    // times: 10 × 7 = 70. The 1 set cell is the 100 in set 7, since code 5 has no copy.
    EXPECT_EQ(compact.err, "pixelwick-convert: 10 codes merged, 70 map cells and 1 set cells rewritten\n");
    const auto result = readProject(readBytes(dir / "compact.proj"));
    // Each merged cell now names a code with the identical glyph, so the drawn pixels must match
    // the input's exactly.
    EXPECT_TRUE(drawnScreenAndSets(*result) == drawnScreenAndSets(*game));
    for (int c = 100; c <= 109; ++c) EXPECT_EQ(glyphRowBits(result->slot(1).glyphs[c]), 0u) << c;
    // Set 7's first cell is moved from 100 to its twin 10.
    EXPECT_EQ(result->set(7).cells[0], 10);

    const ConvertRun again = convertIn(dir, "--stats compact.proj");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // The 10 merged codes were cleared and used nowhere, so the used count falls to 113. They join
    // the 5 never-used codes, giving 15 unused.
    EXPECT_EQ(linesOf(again.out).back(), "# slot 1: 113 used, 0 duplicates, 15 unused");
}

TEST(UsageCli, CompactWithoutCopiesWritesTheProjectAsTheWriterWritesIt) {
    TempDir dir;
    auto game = gameDocument();
    // One extra pixel in each of 100..109 keeps them from matching 10..19.
    for (int c = 100; c <= 109; ++c) game->slot(1).glyphs[c].pixel[7][7] = 1;  // no copies left
    writeBytes(dir / "game.proj", projectFileBytes(*game));
    const ConvertRun compact = convertIn(dir, "--compact -s 1 game.proj same.proj");
    ASSERT_EQ(compact.exitCode, 0) << compact.err;
    EXPECT_EQ(compact.err, "pixelwick-convert: 0 codes merged, 0 map cells and 0 set cells rewritten\n");
    // The output is compared with what the writer makes of the input after loading it. Compacting
    // with nothing to merge must therefore amount to a plain load and save.
    EXPECT_EQ(readBytes(dir / "same.proj"), projectFileBytes(*readProject(readBytes(dir / "game.proj"))));
}

TEST(UsageCli, AFontOrAScreenReportsAsTheSlotGiven) {
    TempDir dir;
    auto ws = std::make_unique<Workspace>();
    initStartupWorkspace(*ws);
    // The font file gets B with A's glyph. The workspace glyphs are unchanged from here on, so the
    // screen file below carries the same copy.
    ws->slot(1).glyphs[66] = ws->slot(1).glyphs[65];  // B drawn as A
    writeBytes(dir / "font.fnt", fontFileBytes(*ws));
    ws->view[0][0] = 65;
    ws->view[1][39] = 66;
    ws->view[2][39] = 66;
    ws->view[59][10] = 0;
    writeBytes(dir / "title.ved", viewFileBytes(*ws));

    // A font alone has no map or sets, so no code is used. Even the copy 66 gets "-" for same_as.
    const ConvertRun font = convertIn(dir, "--stats -s 4 font.fnt");
    ASSERT_EQ(font.exitCode, 0) << font.err;
    const auto fontLines = linesOf(font.out);
    ASSERT_EQ(fontLines.size(), 130u);
    EXPECT_EQ(fontLines[1 + 66], "66\t0\t0\t-");
    EXPECT_EQ(fontLines[129], "# slot 4: 0 used, 0 duplicates, 128 unused");

    // The screen is weighed against font.fnt, so 66 is reported as a copy of 65. The counts are 0
    // once, 65 once and 66 twice, from the cells written above.
    const ConvertRun screen = convertIn(dir, "--stats -s 3 --font font.fnt title.ved");
    ASSERT_EQ(screen.exitCode, 0) << screen.err;
    const auto screenLines = linesOf(screen.out);
    ASSERT_EQ(screenLines.size(), 130u);
    EXPECT_EQ(screenLines[1 + 0], "0\t1\t0\t-");
    EXPECT_EQ(screenLines[1 + 65], "65\t1\t0\t-");
    EXPECT_EQ(screenLines[1 + 66], "66\t2\t0\t65");
    EXPECT_EQ(screenLines[129], "# slot 3: 3 used, 1 duplicates, 125 unused");

    // Without --font the built-in font draws the screen: B is no copy of A there.
    const ConvertRun builtIn = convertIn(dir, "--stats title.ved");
    ASSERT_EQ(builtIn.exitCode, 0) << builtIn.err;
    EXPECT_EQ(linesOf(builtIn.out)[1 + 66], "66\t2\t0\t-");
}

// Rows that chose a slot of their own count for that slot, in a project; in a
// screen file every row counts for the font it comes with.
TEST(UsageCli, RowsThatChoseASlotCountForItAndCompactLeavesTheOthers) {
    TempDir dir;
    auto ws = std::make_unique<Workspace>();
    initStartupWorkspace(*ws);
    // 66 copies 65 in slot 1, and slot 3 gets all of slot 1's glyphs, so it has the same copy.
    ws->slot(1).glyphs[66] = ws->slot(1).glyphs[65];
    ws->slot(3).glyphs = ws->slot(1).glyphs;
    ws->view[0][0] = 65;
    ws->view[1][0] = 66;
    // Row 1 chooses slot 3. Row 0 chooses none.
    ws->view.setRowFont(1, 3);
    ws->view[0][1] = 66;
    ws->view[1][1] = 65;
    ws->view[2][1] = 66;
    ws->set(1).cells[0] = 66;
    writeBytes(dir / "game.proj", projectFileBytes(*ws));
    writeBytes(dir / "font.fnt", fontFileBytes(*ws));
    writeBytes(dir / "title.ved", viewFileBytes(*ws));

    // Row 0 counts for whatever slot is asked, while row 1 counts only when slot 3 is asked. That
    // is why -s 1 and -s 5 see 65 and 66 once each, and -s 3 sees 65 twice and 66 three times. The
    // single set cell shows up only for a project, and the screen file counts every row.
    const struct {
        const char* args;
        const char* line65;
        const char* line66;
        const char* summary;
    } tables[] = {
        {"--stats -s 1 game.proj", "65\t1\t0\t-", "66\t1\t1\t65", "# slot 1: 2 used, 1 duplicates, 126 unused"},
        {"--stats -s 3 game.proj", "65\t2\t0\t-", "66\t3\t1\t65", "# slot 3: 2 used, 1 duplicates, 126 unused"},
        // Slot 5 is blank: every character of it is the same.
        {"--stats -s 5 game.proj", "65\t1\t0\t-", "66\t1\t1\t65", "# slot 5: 2 used, 1 duplicates, 126 unused"},
        {"--stats -s 2 --font font.fnt title.ved", "65\t2\t0\t-", "66\t3\t0\t65",
         "# slot 2: 2 used, 1 duplicates, 126 unused"},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.args);
        const ConvertRun run = convertIn(dir, t.args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto lines = linesOf(run.out);
        ASSERT_EQ(lines.size(), 130u);
        EXPECT_EQ(lines[1 + 65], t.line65);
        EXPECT_EQ(lines[1 + 66], t.line66);
        EXPECT_EQ(lines[129], t.summary);
    }

    // Only slot 1 is compacted. 66 merges into 65, rewriting view[1][0] and set 1's cell, while
    // row 1 draws from slot 3 and is left alone.
    const ConvertRun compact = convertIn(dir, "--compact -s 1 game.proj compact.proj");
    ASSERT_EQ(compact.exitCode, 0) << compact.err;
    EXPECT_EQ(compact.err, "pixelwick-convert: 1 codes merged, 1 map cells and 1 set cells rewritten\n");
    const auto result = readProject(readBytes(dir / "compact.proj"));
    EXPECT_EQ(result->view[1][0], 65);
    EXPECT_EQ(result->set(1).cells[0], 65);
    EXPECT_EQ(result->view[0][1], 66) << "a row of slot 3 keeps its codes";
    EXPECT_EQ(result->view[2][1], 66);
    EXPECT_EQ(result->view.rowFont(1), 3);
    EXPECT_EQ(result->slot(1).glyphs[66], Glyph{});
    EXPECT_EQ(result->slot(3).glyphs[66], ws->slot(3).glyphs[66]);
    // Row 1 still draws its 66 from slot 3, whose glyph was kept, so the picture is unchanged.
    EXPECT_TRUE(drawnScreenAndSets(*result) == drawnScreenAndSets(*ws));
}

TEST(UsageCli, RefusesWhatDoesNotGoWithStatsOrCompact) {
    TempDir dir;
    const auto game = gameDocument();
    writeBytes(dir / "game.proj", projectFileBytes(*game));
    writeBytes(dir / "font.fnt", fontFileBytes(*game));
    writeBytes(dir / "title.ved", viewFileBytes(*game));
    // Exit code 2 covers command lines the converter refuses. Code 1 covers files it cannot use:
    // an output that is the input, or a missing input.
    const struct {
        const char* args;
        int exitCode;
        const char* says;
    } cases[] = {
        {"--compact font.fnt out.proj", 2, "--compact rewrites a project"},
        {"--compact title.ved out.proj", 2, "--compact rewrites a project"},
        {"--compact game.proj", 2, "give one INPUT and one OUTPUT"},
        {"--compact --font font.fnt game.proj out.proj", 2, "--compact takes only"},
        {"--compact --colours game.proj game.proj out.proj", 2, "--compact takes only"},
        {"--compact game.proj game.proj", 1, "is the same file as the input"},
        {"--stats game.proj out.txt", 2, "--stats takes one INPUT and no OUTPUT"},
        {"--stats -o out.txt game.proj", 2, "--stats takes one INPUT and no OUTPUT"},
        {"--stats -f asm-hex game.proj", 2, "--stats takes only"},
        {"--stats --fonts 2 game.proj", 2, "--stats takes only"},
        {"--stats --font font.fnt game.proj", 2, "--font belongs to a screen input"},
        {"--stats -s 11 game.proj", 2, "--slot takes a slot 1..10"},
        {"--stats --compact game.proj out.proj", 2, "--stats and --compact go one at a time"},
        {"--screen --stats game.proj", 2, "--screen goes with neither"},
        {"--stats missing.proj", 1, "missing.proj"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // The project is read again before every case, so a run that overwrote it, such as the
        // same-file case, would be caught by the check below.
        const Bytes before = readBytes(dir / "game.proj");
        const ConvertRun run = convertIn(dir, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        // Any file a refused run wrote (out.proj, out.txt) would show up among these names. Only
        // stderr.txt, written by convertIn, may join the three inputs.
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"font.fnt", "game.proj", "stderr.txt", "title.ved"}));
        EXPECT_EQ(readBytes(dir / "game.proj"), before);
    }
}

}  // namespace
}  // namespace pw
