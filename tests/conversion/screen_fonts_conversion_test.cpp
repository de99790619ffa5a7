// A screen whose rows are drawn with several fonts, through the conversions:
// a picture with more distinct cells than one font holds read into a project
// with a font per band of rows, that project's screen as an Atari program
// run frame by frame in cc65's simulator, and its codes in the toolchains'
// text with each row's slot after them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "atari/xex_screen.h"
#include "conversion/conversion.h"
#include "conversion/screen_conversion.h"
#include "formats/project_file.h"
#include "imports/screen_import.h"
#include "model/packed_font.h"
#include "render/render_test_util.h"
#include "support/atari_text.h"
#include "support/atari_xex.h"
#include "support/run_tool.h"
#include "support/screen_fonts.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

using testing::quoted;
using testing::readBytes;
using testing::runTool;
using testing::TempDir;
using testing::writeBytes;

using testing::drawnByRows;
using testing::threeFontTitle;

// The picture's project, as the converter makes it.
Refused importTitle(const RgbImage& title, int fonts, int slot, bool exact, Workspace& ws, std::string& note) {
    Bytes png;
    EXPECT_TRUE(encodePng(title, png));
    ConvertRequest request;
    request.output = "title.proj";
    request.fonts = fonts;
    request.slot = slot;
    request.exact = exact;
    ConvertSources sources;
    sources.kind = &fileKind(FileKindId::Png);
    sources.input = png;
    sources.inputName = "title.png";
    if (auto f = checkScreenRequest(request)) return f;
    ScreenImportReport report;
    return importScreenDocument(request, sources, ws, report, &note);
}

// The project's screen drawn as the View Editor draws it: each row in its font.
RgbImage projectDrawn(const Workspace& ws) {
    std::array<PackedFont, 24> fonts{};
    for (int y = 0; y < 24; ++y) fonts[static_cast<std::size_t>(y)] = packedFont(ws, ws.view.rowSlot(y, ws.currentSlot));
    return drawnByRows(ws.view, fonts);
}

class ScreenFontsXex : public testing::XexLoaderSuite<ScreenFontsXex> {};

// The whole way: a picture of 300 distinct characters becomes a project of
// three fonts that draws it again, and the project's program shows each row
// in the font the project draws it with, frame after frame.
TEST_F(ScreenFontsXex, AThreeFontTitleComesBackAsAProjectAndAsAnAtariProgram) {
    const RgbImage title = threeFontTitle();
    Workspace ws;
    std::string note;
    ASSERT_EQ(importTitle(title, 3, 2, true, ws, note), std::nullopt);
    EXPECT_EQ(note, "");
    std::set<int> slots;
    for (int y = 0; y < 24; ++y) slots.insert(ws.view.rowSlot(y, ws.currentSlot));
    EXPECT_EQ(slots, (std::set<int>{2, 3, 4}));
    EXPECT_TRUE(projectDrawn(ws).rgb == title.rgb) << "the project draws the picture again";

    const XexScreen screen = regionXexScreen(ws, ExportRegion{0, 0, 40, 24}, false);
    const testing::XexRun r = run(xexFileBytes(screen), "title", 2);
    ASSERT_EQ(r.tool.exitCode, 0) << r.tool.output;
    ASSERT_GE(r.output.size(), 2u * 0x10000 + 1);
    const testing::Memory after(r.output.begin() + 0x10000, r.output.begin() + 0x20000);
    const testing::AnticView view = testing::walkDisplayList(after, testing::word(after, 0x0230));
    ASSERT_EQ(view.error, "");
    EXPECT_EQ(view.codes, regionCodes(ws, ExportRegion{0, 0, 40, 24}));
    // Per frame: 24 pages as the lines are drawn, the count of calls, 11 bytes a call.
    std::size_t at = 0x20001;
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        ASSERT_GE(r.output.size(), at + 25);
        for (int y = 0; y < 24; ++y) {
            const PackedFont font = packedFont(ws, ws.view.rowSlot(y, ws.currentSlot));
            const int page = r.output[at + static_cast<std::size_t>(y)];
            EXPECT_TRUE(std::equal(font.begin(), font.end(), after.begin() + page * 256)) << "row " << y;
        }
        EXPECT_EQ(r.output[at + 24], 2) << "two changes of font";
        at += 25 + 11 * r.output[at + 24];
    }
    EXPECT_EQ(at, r.output.size());
}

TEST(ScreenFonts, TheFewestFontsThatHoldThePictureAndWhenTheyCannot) {
    const RgbImage title = threeFontTitle();
    // One font that holds the picture: the project of a single font, no row choosing one.
    {
        RgbImage small = title;
        Workspace one, four;
        std::string note;
        small.height = 8;
        small.rgb.resize(320 * 8 * 3);
        ASSERT_EQ(importTitle(small, 1, 1, false, one, note), std::nullopt);
        ASSERT_EQ(importTitle(small, 4, 1, false, four, note), std::nullopt);
        EXPECT_FALSE(four.view.anyRowFont());
        EXPECT_EQ(projectFileBytes(four), projectFileBytes(one));
    }
    // Two fonts for three fonts' characters: merged, and the note names them.
    Workspace ws;
    std::string note;
    ASSERT_EQ(importTitle(title, 2, 4, false, ws, note), std::nullopt);
    EXPECT_EQ(note, "2 fonts could not hold every cell: cells were merged in the fonts of slots 4 and 5");
    std::set<int> slots;
    for (int y = 0; y < 24; ++y) slots.insert(ws.view.rowSlot(y, ws.currentSlot));
    EXPECT_EQ(slots, (std::set<int>{4, 5}));
    Workspace exact;
    const Refused refused = importTitle(title, 2, 4, true, exact, note);
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(refused->usage);
    EXPECT_EQ(refused->name, "title.png");
}

// The command line: the options, the report line, the bytes.
TEST(ScreenFonts, TheConverterWritesTheProjectTheConversionMakes) {
    TempDir dir;
    const RgbImage title = threeFontTitle();
    Bytes png;
    ASSERT_TRUE(encodePng(title, png));
    writeBytes(dir / "title.png", png);
    writeBytes(dir / "font.fnt", Bytes(1024, 0));
    const auto convert = [&](const std::string& args) {
        return runTool("cd " + quoted(dir.path()) + " && " + quoted(PIXELWICK_CONVERT) + " " + args);
    };
    const auto three = convert("--screen --fonts 3 title.png three.proj");
    ASSERT_EQ(three.exitCode, 0) << three.output;
    EXPECT_EQ(three.output, "");
    Workspace ws;
    std::string note;
    ASSERT_EQ(importTitle(title, 3, 1, false, ws, note), std::nullopt);
    EXPECT_EQ(readBytes(dir / "three.proj"), projectFileBytes(ws));

    const auto two = convert("--screen --fonts=2 --slot 4 title.png two.proj");
    ASSERT_EQ(two.exitCode, 0) << two.output;
    EXPECT_NE(two.output.find("pixelwick-convert: title.png: 301 distinct cells"), std::string::npos) << two.output;
    EXPECT_NE(two.output.find("; 2 fonts could not hold every cell: cells were merged in the fonts of slots 4 and 5\n"),
              std::string::npos)
        << two.output;
    EXPECT_EQ(convert("--screen --fonts 2 --exact title.png x.proj").exitCode, 1);

    const struct {
        const char* args;
        const char* says;
    } usage[] = {
        {"--screen --fonts 11 title.png x.proj", "--fonts takes 1..10 fonts, not '11'"},
        {"--screen --fonts 0 title.png x.proj", "--fonts takes 1..10 fonts, not '0'"},
        {"--screen --fonts two title.png x.proj", "--fonts takes 1..10 fonts, not 'two'"},
        {"--screen --fonts 2 --font font.fnt title.png x.proj", "--font gives one font: it goes with --fonts 1"},
        {"--screen --slot 9 --fonts 3 title.png x.proj", "--fonts 3 from --slot 9 would pass slot 10"},
        {"--fonts 2 font.fnt x.s -f ca65", "--fonts belongs to --screen"},
    };
    for (const auto& u : usage) {
        const auto run = convert(u.args);
        EXPECT_EQ(run.exitCode, 2) << u.args;
        EXPECT_NE(run.output.find(u.says), std::string::npos) << u.args << "\n" << run.output;
    }
    EXPECT_EQ(convert("--screen --slot 8 --fonts 3 title.png x.proj").exitCode, 0) << "slots 8..10";
}

// ---- The toolchains' text -------------------------------------------------------

using testing::printingProgram;

TEST(ScreenFonts, TheToolchainsReadEachRowsSlotAfterTheCodes) {
    Workspace ws = testing::startedWorkspace();
    for (int x = 0; x < ViewWidth; ++x)
        for (int y = 0; y < ViewHeight; ++y) ws.view[x][y] = (x * 5 + y * 11) % 129 - 1;
    ws.currentSlot = 2;
    // Rows 3..7 of the region below: follows, 3, 3, follows, 7.
    ws.view.setRowFont(4, 3);
    ws.view.setRowFont(5, 3);
    ws.view.setRowFont(7, 7);
    const ExportRegion region{1, 3, 6, 5};
    const Bytes codes = regionCodes(ws, region);
    const Bytes slots = {2, 3, 3, 2, 7};
    ASSERT_EQ(codes.size(), 30u);

    TempDir dir;
    for (const char* key : {"ca65", "c"}) {
        SCOPED_TRACE(key);
        TextOptions options;
        options.name = "title";
        const std::string source = std::string("title.") + (key == std::string("c") ? "c" : "s");
        writeBytes(dir / source, textFileBytes(regionText(ws, region, *findTextFormat(key), options), LineEnd::Lf));
        const std::string program = printingProgram("title", codes.size(), slots.size());
        writeBytes(dir / "main.c", Bytes(program.begin(), program.end()));
        const auto built = runTool("cd " + quoted(dir.path()) + " && cl65 -t sim6502 -o main.prg main.c " + source +
                                   " && sim65 main.prg > printed");
        ASSERT_EQ(built.exitCode, 0) << built.output;
        Bytes expected = codes;
        expected.insert(expected.end(), slots.begin(), slots.end());
        EXPECT_EQ(readBytes(dir / "printed"), expected);
        if (std::string(key) == "c") {
            const auto host = runTool("cd " + quoted(dir.path()) + " && cc -std=c99 -Wall -Wextra -pedantic -Werror -c " +
                                      source + " -o host.o");
            EXPECT_EQ(host.exitCode, 0) << host.output;
        }
    }
    for (const char* key : {"mads", "fastbasic"}) {
        SCOPED_TRACE(key);
        TextOptions options;
        options.name = "title";
        const Bytes bytes = textFileBytes(regionText(ws, region, *findTextFormat(key), options), LineEnd::Lf);
        const std::string text(bytes.begin(), bytes.end());
        const auto arrays = key == std::string("mads") ? testing::readMadsArrays(text) : testing::readFastBasicArrays(text);
        ASSERT_EQ(arrays.size(), 2u) << text;
        EXPECT_EQ(arrays[0].error, "");
        EXPECT_EQ(arrays[0].name, "title");
        EXPECT_EQ(arrays[0].bytes, codes);
        EXPECT_EQ(arrays[1].error, "");
        EXPECT_EQ(arrays[1].name, "title_fonts");
        EXPECT_EQ(arrays[1].bytes, slots);
    }
    // Every row in one slot (whichever): the codes alone.
    ws.view.setRowFont(3, 3);
    ws.view.setRowFont(6, 3);
    ws.view.setRowFont(7, 3);
    TextOptions options;
    const auto lines = regionText(ws, region, *findTextFormat("mads"), options);
    EXPECT_EQ(lines, buildText(*findTextFormat("mads"), codes, 6, options));
}

}  // namespace
}  // namespace pw
