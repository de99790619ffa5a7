// pixelwick-convert run as its users run it: exit codes, messages, and
// outputs that equal what the editor's own code writes for the same document.
#include <gtest/gtest.h>

#include "assets/default_atari_font.h"
#include "formats/bmp_codec.h"
#include "formats/color_file.h"
#include "formats/font_file.h"
#include "formats/image_export.h"
#include "formats/project_file.h"
#include "formats/set_files.h"
#include "formats/text_export.h"
#include "model/packed_font.h"
#include "render/render_test_util.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "formats/view_file.h"
#include "view_editor/view_export.h"

namespace pw {
namespace {

using testing::quoted;
using testing::readBytes;
using testing::runTool;
using testing::startedWorkspace;
using testing::TempDir;
using testing::writeBytes;

const Bytes DefaultFontBytes(DefaultAtariFont.begin(), DefaultAtariFont.end());

testing::ToolRun convert(const std::string& args) { return runTool(quoted(PIXELWICK_CONVERT) + " " + args); }

// A project with something in every part: two fonts, sets, colours and a screen.
Workspace sampleDocument() {
    Workspace ws = startedWorkspace();
    for (int i = 0; i < 1024; ++i) ws.fontBuffer[i] = static_cast<std::uint8_t>(i * 7 + 3);
    unpackFont(ws, 3);
    ws.set(1).cells = {33, 34, -1, 35, 0};
    ws.set(100).cells[24] = 127;
    ws.colors.reg[ColorPf3] = {200, DisplayColor::fromRgb(10, 20, 30)};
    for (int x = 0; x < 10; ++x) ws.view[x][x] = 33 + x;
    return ws;
}

TEST(ConvertCli, EveryConversionOfAProjectEqualsTheEditorsOwnBytes) {
    TempDir dir;
    Workspace ws = sampleDocument();
    writeBytes(dir / "game.proj", projectFileBytes(ws));
    ws.currentSlot = 3;

    const struct {
        const char* args;
        Bytes expected;
    } cases[] = {
        {"--slot 3 --format asm-dec game.proj out", textFileBytes(buildExportText(ws, 0))},
        {"--slot 3 --format asm-hex game.proj out", textFileBytes(buildExportText(ws, 1))},
        {"--slot 3 --format action-dec game.proj out", textFileBytes(buildExportText(ws, 2))},
        {"--slot 3 --format action-hex game.proj out", textFileBytes(buildExportText(ws, 3))},
        {"--slot 3 --format basic game.proj out", textFileBytes(buildExportText(ws, 4))},
        {"--slot 3 --format madpascal game.proj out", textFileBytes(buildExportText(ws, 5))},
        {"--slot 3 game.proj out.fnt", fontFileBytes(ws)},
        {"--slot 3 --from 65 --to 66 game.proj out.fnt", fontRangeBytes(ws, 65, 66)},
        {"--slot 3 --scale 3 game.proj out.bmp", encodeBmp(fontImage(ws, 2))},
        {"game.proj out.sets", setsFileBytes(ws)},
        {"game.proj out.col", colorFileBytes(ws.colors)},
        {"game.proj out.ved", viewFileBytes(ws)},
        {"--slot 3 --region 2,2,5,3 game.proj out.bin",
         [&] { Workspace w = ws; w.exportRegion = {2, 2, 5, 3}; return regionGlyphBytes(w); }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::filesystem::remove(dir / "out");
        const std::string args = c.args;
        const std::string output = args.substr(args.rfind(' ') + 1);
        const auto run = runTool("cd " + quoted(dir.path()) + " && " + quoted(PIXELWICK_CONVERT) + " " + args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(readBytes(dir / output), c.expected);
    }
    // The picture, the same pixels as the image export (the project's own colours).
    ws.multicolour = true;
    ASSERT_EQ(convert("--slot 3 --multicolour --scale 2 " + quoted(dir / "game.proj") + " " + quoted(dir / "x.png")).exitCode, 0);
    const Bytes png = readBytes(dir / "x.png");
    RgbImage picture;
    ASSERT_TRUE(decodePng(png.data(), png.size(), picture));
    EXPECT_EQ(picture.rgb, fontImage(ws, 1).rgb);
}

TEST(ConvertCli, FontsScreensAndStandardOutput) {
    TempDir dir;
    writeBytes(dir / "font.fnt", DefaultFontBytes);
    Workspace ws = startedWorkspace();
    const auto text = convert("--format asm-hex " + quoted(dir / "font.fnt") + " -");
    ASSERT_EQ(text.exitCode, 0);
    const Bytes expected = textFileBytes(buildExportText(ws, 1));
    EXPECT_EQ(text.output, std::string(expected.begin(), expected.end()));

    // A screen's region with its own font, or the built-in one.
    ws.view[0][0] = 1;
    ws.view[1][0] = 2;
    writeBytes(dir / "title.ved", viewFileBytes(ws));
    Bytes other(1024, 0xAA);
    writeBytes(dir / "other.fnt", other);
    ASSERT_EQ(convert(quoted(dir / "title.ved") + " " + quoted(dir / "a.bin")).exitCode, 0);
    Bytes glyphs(DefaultFontBytes.begin() + 8, DefaultFontBytes.begin() + 24);
    EXPECT_EQ(readBytes(dir / "a.bin"), glyphs);
    ASSERT_EQ(convert("--font " + quoted(dir / "other.fnt") + " " + quoted(dir / "title.ved") + " " + quoted(dir / "b.bin"))
                  .exitCode, 0);
    EXPECT_EQ(readBytes(dir / "b.bin"), Bytes(16, 0xAA));

    // A font of any length is read as the editor reads it; pictures back into fonts.
    writeBytes(dir / "short.fnt", Bytes(DefaultFontBytes.begin(), DefaultFontBytes.begin() + 16));
    ASSERT_EQ(convert(quoted(dir / "short.fnt") + " " + quoted(dir / "full.fnt")).exitCode, 0);
    Bytes padded(DefaultFontBytes.begin(), DefaultFontBytes.begin() + 16);
    padded.resize(1024, 0);
    EXPECT_EQ(readBytes(dir / "full.fnt"), padded);
    for (const char* kind : {"png", "bmp"}) {
        for (const char* mode : {"", "--multicolour "}) {
            SCOPED_TRACE(std::string(kind) + " " + mode);
            const std::string picture = dir / (std::string("font.") + kind);
            ASSERT_EQ(convert(std::string(mode) + "--scale 4 " + quoted(dir / "font.fnt") + " " + quoted(picture)).exitCode, 0);
            ASSERT_EQ(convert(std::string(mode) + quoted(picture) + " " + quoted(dir / "back.fnt")).exitCode, 0);
            EXPECT_EQ(readBytes(dir / "back.fnt"), DefaultFontBytes);
        }
    }
}

TEST(ConvertCli, TextOutputsPassTheRealTools) {
    TempDir dir;
    writeBytes(dir / "font.fnt", DefaultFontBytes);
    ASSERT_EQ(convert("--format asm-dec " + quoted(dir / "font.fnt") + " " + quoted(dir / "font.s")).exitCode, 0);
    ASSERT_EQ(runTool("ca65 --feature labels_without_colons " + quoted(dir / "font.s") + " -o " + quoted(dir / "font.o")).exitCode, 0);
    ASSERT_EQ(runTool("ld65 -t none " + quoted(dir / "font.o") + " -o " + quoted(dir / "font.bin")).exitCode, 0);
    EXPECT_EQ(readBytes(dir / "font.bin"), DefaultFontBytes);

    ASSERT_EQ(convert("--format madpascal " + quoted(dir / "font.fnt") + " " + quoted(dir / "font.inc")).exitCode, 0);
    const std::string program = "program p;\nconst\n{$I font.inc}\nvar f: file of byte; i: integer;\nbegin\n"
                                "  assign(f, paramstr(1)); rewrite(f);\n"
                                "  for i := 0 to 1023 do write(f, pxw_font[i]);\n  close(f);\nend.\n";
    writeBytes(dir / "p.pas", Bytes(program.begin(), program.end()));
    const auto compiled = runTool("cd " + quoted(dir.path()) + " && fpc -Cr -v0 -op p.pas");
    ASSERT_EQ(compiled.exitCode, 0) << compiled.output;
    ASSERT_EQ(runTool(quoted(dir / "p") + " " + quoted(dir / "pas.bin")).exitCode, 0);
    EXPECT_EQ(readBytes(dir / "pas.bin"), DefaultFontBytes);
}

TEST(ConvertCli, UsageErrorsExitWithTwo) {
    TempDir dir;
    writeBytes(dir / "font.fnt", DefaultFontBytes);
    const std::string font = quoted(dir / "font.fnt");
    const struct {
        std::string args;
        const char* message;
    } cases[] = {
        {"", "give one INPUT and one OUTPUT"},
        {font + " " + quoted(dir / "font.txt"), "cannot tell what to write to"},
        {font + " -", "cannot tell what to write to -: give --format"},
        {"--format zip " + font + " x", "unknown format 'zip'"},
        {"--bogus " + font + " x.fnt", "unknown option --bogus"},
        {"--slot 11 " + font + " x.fnt", "--slot takes a slot 1..10, not '11'"},
        {"--scale 0 " + font + " x.png", "--scale takes 1..4, not '0'"},
        {"--from 10 --to 9 " + font + " x.fnt", "--from and --to give a range FROM <= TO"},
        {"--from 10 " + font + " x.fnt", "--from and --to go together"},
        {"--region 1,0,59,4 " + quoted(dir / "a.ved") + " x.bin", "does not lie inside the 60 x 40 screen"},
        {"--region 1,2,3 " + quoted(dir / "a.ved") + " x.bin", "--region takes X,Y,W,H, not '1,2,3'"},
        {font + " x.bin", "bin comes from a screen or a project"},
        {quoted(dir / "font.xyz") + " x.fnt", "cannot tell what"},
        {"--scale", "option --scale needs a value"},
    };
    for (const auto& c : cases) {
        const auto run = convert(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find("Try 'pixelwick-convert --help'."), std::string::npos);
    }
    const auto help = convert("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("pixelwick-convert --format asm-hex font.fnt font.s"), std::string::npos);
    EXPECT_EQ(convert("--version").output, "pixelwick-convert 0.97.85\n");
}

TEST(ConvertCli, RefusedInputsExitWithOneAndWriteNothing) {
    TempDir dir;
    Workspace ws = startedWorkspace();
    const RgbImage picture = fontImage(ws, 0);
    std::vector<unsigned char> png;
    ASSERT_TRUE(encodePng(picture, png));
    writeBytes(dir / "cut.png", Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)));
    RgbImage wrongSize{300, 64, std::vector<std::uint8_t>(300 * 64 * 3)};
    writeBytes(dir / "wide.bmp", encodeBmp(wrongSize));
    RgbImage stray = picture;
    stray.setPixel(0, 0, Rgb{1, 2, 3});
    writeBytes(dir / "stray.bmp", encodeBmp(stray));
    writeBytes(dir / "corrupt.bmp", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F});
    writeBytes(dir / "old.fnt", Bytes{1, 2, 3});
    writeBytes(dir / "colors.col", colorFileBytes(ws.colors));
    const struct {
        std::string args;
        const char* message;
    } cases[] = {
        {quoted(dir / "cut.png") + " " + quoted(dir / "old.fnt"), "cut.png: "},
        {quoted(dir / "wide.bmp") + " " + quoted(dir / "old.fnt"), "which fits no scale"},
        {quoted(dir / "stray.bmp") + " " + quoted(dir / "old.fnt"), "colour #010203 is none of"},
        {quoted(dir / "corrupt.bmp") + " " + quoted(dir / "old.fnt"), "corrupt.bmp: not a BMP picture"},
        {quoted(dir / "missing.fnt") + " " + quoted(dir / "old.fnt"), "missing.fnt: No such file or directory"},
        {"--input-format proj " + quoted(dir / "colors.col") + " " + quoted(dir / "old.fnt"), "not a project"},
    };
    for (const auto& c : cases) {
        const auto run = convert(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(readBytes(dir / "old.fnt"), (Bytes{1, 2, 3})) << "the old output changed";
    }
    writeBytes(dir / "font.fnt", DefaultFontBytes);
    const auto unwritable = convert(quoted(dir / "font.fnt") + " " + quoted(dir / "nowhere/x.fnt"));
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.output.find("nowhere/x.fnt: No such file or directory"), std::string::npos);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"colors.col", "corrupt.bmp", "cut.png", "font.fnt", "old.fnt",
                                                      "stray.bmp", "wide.bmp"}));
}

}  // namespace
}  // namespace pw
