// pixelwick-convert --screen as its users run it: a picture of a screen,
// drawn in another program or made here, into a project whose screen draws
// the picture again, and the line it says when it cannot.
#include <gtest/gtest.h>

#include <random>
#include <cstdio>

#include "formats/bmp_codec.h"
#include "formats/color_file.h"
#include "formats/image_export.h"
#include "formats/project_file.h"
#include "imports/screen_import.h"
#include "model/packed_font.h"
#include "render/render_test_util.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

using testing::quoted;
using testing::readBytes;
using testing::runTool;
using testing::TempDir;
using testing::writeBytes;

testing::ToolRun convertIn(const TempDir& dir, const std::string& args) {
    return runTool("cd " + quoted(dir.path()) + " && " + quoted(PIXELWICK_CONVERT) + " " + args);
}

// The screen a project shows, columns x rows cells of slot `slot` in its colours.
RgbImage projectScreen(const Bytes& project, int slot, int columns, int rows, bool multicolour, int scale) {
    Workspace ws;
    initStartupWorkspace(ws);
    EXPECT_TRUE(applyProjectFile(ws, project));
    return screenImage(packedFont(ws, slot), ws.view, columns, rows, ws.colors, multicolour, scale);
}

RgbImage decoded(const Bytes& bytes) {
    RgbImage image;
    const Outcome png = decodePng(bytes.data(), bytes.size(), image);
    EXPECT_TRUE(png) << png.reason();
    return image;
}

std::string hex(DisplayColor c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.red(), c.green(), c.blue());
    return text;
}

// A title screen drawn in ImageMagick, with its own rasteriser and PNG
// writer: shapes without antialiasing in the register colours, one-colour
// at scale 1 (320 x 192) and four-colour at scale 2 (640 x 384, every
// Atari pixel pair 4 picture pixels across).
TEST(ScreenCli, ATitleDrawnInAnotherProgramComesBackDrawnIdentically) {
    const ColorRegisters colors;
    const struct {
        bool multicolour;
        int scale;
        std::string draw;
    } cases[] = {
        {false, 1,
         "-size 320x192 xc:'" + hex(colors.display(ColorBak)) + "' +antialias -fill '" + hex(colors.display(ColorLum)) +
             "' -draw 'rectangle 13,10 300,21' -draw 'circle 160,100 160,70' -draw 'rectangle 30,150 61,181'"
             " -draw 'line 5,60 100,60'"},
        {true, 2,
         "-size 640x384 xc:'" + hex(colors.display(ColorBak)) + "' +antialias -fill '" + hex(colors.display(ColorPf0)) +
             "' -draw 'rectangle 24,20 599,43' -fill '" + hex(colors.display(ColorPf1)) +
             "' -draw 'rectangle 100,100 339,299' -fill '" + hex(colors.display(ColorPf2)) +
             "' -draw 'rectangle 404,200 471,381'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        TempDir dir;
        const auto drawn = runTool("cd " + quoted(dir.path()) + " && /usr/bin/convert " + c.draw + " PNG24:title.png");
        ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
        const auto run = convertIn(dir, std::string("--screen --scale ") + std::to_string(c.scale) +
                                            (c.multicolour ? " --multicolour" : "") + " -s 2 title.png title.proj");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output, "") << "a picture of at most 128 distinct cells reads exactly";
        const RgbImage picture = decoded(readBytes(dir / "title.png"));
        const RgbImage again = projectScreen(readBytes(dir / "title.proj"), 2, 40, 24, c.multicolour, c.scale);
        EXPECT_EQ(again.width, picture.width);
        EXPECT_TRUE(again.rgb == picture.rgb) << "the project draws another picture";
    }
}

// More distinct cells than codes: the cells merge, and the line on standard
// error counts what the project's screen changed of the picture.
TEST(ScreenCli, ALossyScreenSaysHowFarItIsAndExactRefusesIt) {
    TempDir dir;
    const ColorRegisters colors;
    std::mt19937 rng(21);
    RgbImage picture{160, 80, std::vector<std::uint8_t>(160 * 80 * 3)};
    const Rgb lum{255, 255, 255}, bak{0, 0, 0};
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 160; ++x) picture.setPixel(x, y, rng() % 3 == 0 ? lum : bak);
    writeBytes(dir / "noise.bmp", encodeBmp(picture));

    const auto run = convertIn(dir, "--screen noise.bmp noise.proj");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The line's numbers, read and written again: the line must be exactly that.
    int n[7] = {};
    const char* const form = "pixelwick-convert: noise.bmp: %d distinct cells, %d codes used, %d cells changed, "
                             "%d Atari pixels changed, the most in cell (%d, %d): %d\n";
    ASSERT_EQ(std::sscanf(run.output.c_str(), form, &n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6]), 7) << run.output;
    char rewritten[256];
    std::snprintf(rewritten, sizeof rewritten, form, n[0], n[1], n[2], n[3], n[4], n[5], n[6]);
    EXPECT_EQ(run.output, rewritten);
    const RgbImage again = projectScreen(readBytes(dir / "noise.proj"), 1, 20, 10, false, 1);
    int cells = 0, pixels = 0, worst = 0;
    for (int cy = 0; cy < 10; ++cy)
        for (int cx = 0; cx < 20; ++cx) {
            int changed = 0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    changed += !(again.pixel(8 * cx + x, 8 * cy + y) == picture.pixel(8 * cx + x, 8 * cy + y));
            cells += changed > 0;
            pixels += changed;
            worst = std::max(worst, changed);
        }
    EXPECT_EQ(n[0], 200);
    EXPECT_EQ(n[1], 128);
    EXPECT_EQ(n[2], cells);
    EXPECT_EQ(n[3], pixels);
    EXPECT_EQ(n[6], worst);

    const auto exact = convertIn(dir, "--screen --exact noise.bmp exact.proj");
    EXPECT_EQ(exact.exitCode, 1);
    EXPECT_EQ(exact.output.rfind("pixelwick-convert: noise.bmp: cell (", 0), 0u) << exact.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "exact.proj"));
}

TEST(ScreenCli, NearestColoursAStartFontAndUsageErrors) {
    TempDir dir;
    // Two cells: "A" of the built-in font in a colour near LUM, and a blank cell.
    Workspace ws = testing::startedWorkspace();
    const PackedFont font = packedFont(ws, 1);
    RgbImage picture{16, 8, std::vector<std::uint8_t>(16 * 8 * 3)};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            picture.setPixel(x, y, (font[8 * 33 + y] >> (7 - x)) & 1 ? Rgb{250, 250, 240} : Rgb{0, 0, 0});
    writeBytes(dir / "near.bmp", encodeBmp(picture));
    writeBytes(dir / "atari.fnt", Bytes(font.begin(), font.end()));

    const auto refused = convertIn(dir, "--screen near.bmp x.proj");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("colour #FAFAF0 is none of"), std::string::npos) << refused.output;
    const auto near = convertIn(dir, "--screen --nearest-color --font atari.fnt near.bmp near.proj");
    ASSERT_EQ(near.exitCode, 0) << near.output;
    int set = 0;
    for (int y = 0; y < 8; ++y) set += __builtin_popcount(font[8 * 33 + y]);
    EXPECT_EQ(near.output, "pixelwick-convert: near.bmp: 2 distinct cells, 2 codes used, 0 cells changed, 0 Atari "
                           "pixels changed, " + std::to_string(set) + " picture pixels took the nearest colour\n");
    Workspace project;
    initStartupWorkspace(project);
    ASSERT_TRUE(applyProjectFile(project, readBytes(dir / "near.proj")));
    EXPECT_EQ(project.view[0][0], 33) << "the start font's own code";
    EXPECT_EQ(project.view[1][0], 0);
    EXPECT_EQ(project.view[2][0], EmptyCell);

    for (const char* args : {"--screen -f fnt near.bmp x.fnt", "--screen near.bmp x.fnt", "--screen atari.fnt x.proj",
                             "--exact atari.fnt x.s", "--screen --region 0,0,1,1 near.bmp x.proj"}) {
        const auto run = convertIn(dir, args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
    }
}

// A picture is known by its first bytes when its name does not say what it
// is: on standard input and under a name without a picture's extension, a
// PNG or BMP gives the project (or the font) its named copy gives.
TEST(ScreenCli, APictureWithoutAnExtensionIsKnownByItsFirstBytes) {
    TempDir dir;
    Workspace ws = testing::startedWorkspace();
    for (int x = 0; x < 6; ++x) ws.view[x][x % 3] = 33 + 5 * x;
    const RgbImage title = screenImage(packedFont(ws, 1), ws.view, 6, 3, ws.colors, false, 1);
    std::vector<unsigned char> png;
    ASSERT_TRUE(encodePng(title, png));
    writeBytes(dir / "title.png", Bytes(png.begin(), png.end()));
    writeBytes(dir / "title.bmp", encodeBmp(title));
    std::vector<unsigned char> fontPng;
    ASSERT_TRUE(encodePng(fontImage(ws, 0), fontPng));
    writeBytes(dir / "font.png", Bytes(fontPng.begin(), fontPng.end()));
    writeBytes(dir / "font.bmp", encodeBmp(fontImage(ws, 0)));
    const PackedFont font = packedFont(ws, 1);
    const Bytes fontBytes(font.begin(), font.end());

    const struct {
        const char* command;  // "convert" is the program
        const char* output;
        const char* named;    // the same conversion of the named picture
    } cases[] = {
        {"convert --screen - a.proj < title.png", "a.proj", "--screen title.png"},
        {"cp title.png title && convert --screen title b.proj", "b.proj", "--screen title.png"},
        {"convert --screen - c.proj < title.bmp", "c.proj", "--screen title.bmp"},
        {"cp title.bmp title.dat && convert --screen title.dat d.proj", "d.proj", "--screen title.bmp"},
        {"convert - e.fnt < font.png", "e.fnt", "font.png"},
        {"cp font.bmp fontpicture && convert fontpicture f.fnt", "f.fnt", "font.bmp"},
        {"cat font.png | convert -f fnt - -", "-", "font.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const bool toProject = std::string(c.output).ends_with(".proj");
        const std::string reference = toProject ? "named.proj" : "named.fnt";
        ASSERT_EQ(convertIn(dir, std::string(c.named) + " " + reference).exitCode, 0);
        std::string command = c.command;
        command.replace(command.find("convert "), 7, quoted(PIXELWICK_CONVERT));
        const auto run = runTool("cd " + quoted(dir.path()) + " && " + command);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Bytes made = std::string(c.output) == "-" ? Bytes(run.output.begin(), run.output.end())
                                                        : readBytes(dir / c.output);
        EXPECT_EQ(made, readBytes(dir / reference));
        if (!toProject) {
            EXPECT_EQ(made, fontBytes);
        }
    }
}

}  // namespace
}  // namespace pw
