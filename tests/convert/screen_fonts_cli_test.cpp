// A screen whose rows use several fonts, the whole way through files as
// pixelwick-convert's users take it: a picture read into a project of a font
// per band of rows, that project's bytes read back, its Atari program run in
// cc65's simulator frame by frame, its toolchain text built and printed; and
// a View Editor screen that names its rows' fonts converted with a font of
// the user's.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "formats/project_file.h"
#include "formats/view_file.h"
#include "imports/screen_import.h"
#include "model/packed_font.h"
#include "render/render_test_util.h"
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

testing::ToolRun convertIn(const std::string& dir, const std::string& args) {
    return runTool("cd " + quoted(dir) + " && " + quoted(PIXELWICK_CONVERT) + " " + args);
}

Bytes pngOf(const RgbImage& picture) {
    Bytes png;
    EXPECT_TRUE(encodePng(picture, png));
    return png;
}

// The 44 bytes that follow a screen's known bytes when its rows name fonts.
Bytes rowFontsTrailer(const std::array<std::uint8_t, ViewHeight>& slots) {
    Bytes out(4 + slots.size());
    const char magic[] = "ROWF";
    std::copy(magic, magic + 4, out.begin());
    std::copy(slots.begin(), slots.end(), out.begin() + 4);
    return out;
}

Bytes tail(const Bytes& bytes, std::size_t size) {
    return bytes.size() < size ? bytes : Bytes(bytes.end() - static_cast<std::ptrdiff_t>(size), bytes.end());
}

// The 1 KB segments of an Atari load file, each on its own kilobyte.
std::multiset<PackedFont> loadedFonts(const testing::LoadFile& file) {
    std::multiset<PackedFont> fonts;
    for (const testing::Segment& s : file.segments) {
        if (s.data.size() != 1024) continue;
        EXPECT_EQ(s.start % 1024, 0) << std::hex << s.start;
        PackedFont font{};
        std::copy(s.data.begin(), s.data.end(), font.begin());
        fonts.insert(font);
    }
    return fonts;
}

class ScreenFontsFiles : public testing::XexLoaderSuite<ScreenFontsFiles> {};

// 300 distinct characters in three bands of eight rows: three fonts in slots
// 1..3, and every way out of the project keeps each row in its band's font.
TEST_F(ScreenFontsFiles, AThreeFontPictureThroughItsProjectToTheAtariAndTheToolchains) {
    TempDir dir;
    const RgbImage title = testing::threeFontTitle();
    writeBytes(dir / "title.png", pngOf(title));
    const auto read = convertIn(dir.path(), "--screen --fonts 3 title.png title.proj");
    ASSERT_EQ(read.exitCode, 0) << read.output;
    EXPECT_EQ(read.output, "") << "three fonts hold the picture exactly";

    // The project: today's bytes, then each map row's band slot (rows below the picture follow).
    std::array<std::uint8_t, ViewHeight> bandSlots{};
    for (int y = 0; y < 24; ++y) bandSlots[static_cast<std::size_t>(y)] = static_cast<std::uint8_t>(1 + y / 8);
    const Bytes project = readBytes(dir / "title.proj");
    ASSERT_GT(project.size(), 44u);
    EXPECT_EQ(tail(project, 44), rowFontsTrailer(bandSlots));
    Workspace ws;
    initStartupWorkspace(ws);
    const Outcome applied = applyProjectFile(ws, project);
    ASSERT_TRUE(applied) << applied.reason();
    for (int y = 0; y < ViewHeight; ++y) EXPECT_EQ(ws.view.rowFont(y), bandSlots[static_cast<std::size_t>(y)]) << "row " << y;
    Workspace following = ws;
    for (int y = 0; y < ViewHeight; ++y) following.view.setRowFont(y, FollowsCurrentSlot);
    EXPECT_EQ(projectFileBytes(following), Bytes(project.begin(), project.end() - 44)) << "the bytes before the trailer";

    // The map's rows drawn each in its font give the picture, pixel for pixel.
    std::array<PackedFont, 24> rowFonts{};
    for (int y = 0; y < 24; ++y) rowFonts[static_cast<std::size_t>(y)] = packedFont(ws, ws.view.rowSlot(y, ws.currentSlot));
    const RgbImage again = testing::drawnByRows(ws.view, rowFonts, ws.colors);
    EXPECT_EQ(again.width, title.width);
    EXPECT_EQ(again.height, title.height);
    EXPECT_TRUE(again.rgb == title.rgb) << "the project draws another picture";

    // Converted to a screen, the rows keep their fonts.
    const auto ved = convertIn(dir.path(), "title.proj title.ved");
    ASSERT_EQ(ved.exitCode, 0) << ved.output;
    EXPECT_EQ(tail(readBytes(dir / "title.ved"), 44), rowFontsTrailer(bandSlots));

    // The Atari program: each font once, the DLI bit on the line above each change.
    const auto xex = convertIn(dir.path(), "title.proj title.xex");
    ASSERT_EQ(xex.exitCode, 0) << xex.output;
    const Bytes program = readBytes(dir / "title.xex");
    const testing::LoadFile file = testing::readSegments(program);
    ASSERT_EQ(file.error, "");
    EXPECT_EQ(loadedFonts(file), (std::multiset<PackedFont>{packedFont(ws, 1), packedFont(ws, 2), packedFont(ws, 3)}));

    const testing::XexRun r = run(program, "title", 2);
    ASSERT_EQ(r.tool.exitCode, 0) << r.tool.output;
    ASSERT_GE(r.output.size(), 2u * 0x10000 + 1);
    const testing::Memory after(r.output.begin() + 0x10000, r.output.begin() + 0x20000);
    const testing::AnticView view = testing::walkDisplayList(after, testing::word(after, 0x0230));
    ASSERT_EQ(view.error, "");
    EXPECT_EQ(view.interrupts, (std::vector<int>{7, 15}));
    Bytes codes;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) codes.push_back(static_cast<std::uint8_t>(std::max(0, ws.view[x][y])));
    EXPECT_EQ(view.codes, codes);
    std::string error;
    const std::vector<testing::Frame> frames = testing::framesOf(r.output, 0x20001, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(frames.size(), 2u);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        for (std::size_t y = 0; y < 24; ++y) {
            const int page = frames[f].pages[y];
            EXPECT_TRUE(page >= 0x20 && page < 0xA0 &&
                        std::equal(rowFonts[y].begin(), rowFonts[y].end(), after.begin() + page * 256))
                << "text line " << y << " drawn with page $" << std::hex << page;
        }
        std::vector<int> lines;
        for (const testing::Call& call : frames[f].calls) lines.push_back(call.line);
        EXPECT_EQ(lines, (std::vector<int>{7, 15}));
    }

    // ca65 and C: a cc65 program linked with the text prints the codes, then each row's slot.
    Bytes printed = codes;
    for (int y = 0; y < 24; ++y) printed.push_back(bandSlots[static_cast<std::size_t>(y)]);
    const std::string main = testing::printingProgram("title", codes.size(), 24);
    writeBytes(dir / "main.c", Bytes(main.begin(), main.end()));
    for (const char* source : {"title.s", "title.c"}) {
        SCOPED_TRACE(source);
        const std::string format = source == std::string("title.s") ? "ca65" : "c";
        const auto text = convertIn(dir.path(), "-f " + format + " title.proj " + source);
        ASSERT_EQ(text.exitCode, 0) << text.output;
        const auto built = runTool("cd " + quoted(dir.path()) + " && rm -f printed && cl65 -t sim6502 -o main.prg main.c " +
                                   source + " && sim65 main.prg > printed");
        ASSERT_EQ(built.exitCode, 0) << built.output;
        EXPECT_EQ(readBytes(dir / "printed"), printed);
    }

    // A picture one font holds: --fonts 3 writes the --fonts 1 project, no trailer.
    RgbImage band = title;
    band.height = 8;
    band.rgb.resize(320 * 8 * 3);
    writeBytes(dir / "band.png", pngOf(band));
    ASSERT_EQ(convertIn(dir.path(), "--screen --fonts 3 band.png three.proj").exitCode, 0);
    ASSERT_EQ(convertIn(dir.path(), "--screen band.png one.proj").exitCode, 0);
    EXPECT_EQ(readBytes(dir / "three.proj"), readBytes(dir / "one.proj"));
}

// A .ved holds no fonts: with --font, every row takes that font whatever its
// rows named, so its bin and xex are those of the same screen without names;
// converted to a screen it keeps them.
TEST(ScreenFontsVedFiles, AScreenWhoseRowsNameFontsTakesTheFontItIsConvertedWith) {
    TempDir dir;
    std::mt19937 random(28);
    PackedFont font{};
    for (auto& b : font) b = static_cast<std::uint8_t>(random());
    writeBytes(dir / "font.fnt", Bytes(font.begin(), font.end()));

    Workspace ws = testing::startedWorkspace();
    for (int x = 0; x < ViewWidth; ++x)
        for (int y = 0; y < ViewHeight; ++y) ws.view[x][y] = static_cast<int>(random() % 128);
    writeBytes(dir / "plain.ved", viewFileBytes(ws));
    std::array<std::uint8_t, ViewHeight> named{};
    for (const auto& [row, slot] : {std::pair{0, 3}, {5, 3}, {6, 7}, {23, 10}, {39, 2}}) {
        ws.view.setRowFont(row, slot);
        named[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(slot);
    }
    const Bytes screen = viewFileBytes(ws);
    ASSERT_EQ(tail(screen, 44), rowFontsTrailer(named));
    writeBytes(dir / "rows.ved", screen);

    // Each row's glyph bytes from font.fnt, row after row.
    Bytes glyphs;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
            glyphs.insert(glyphs.end(), font.begin() + 8 * ws.view[x][y], font.begin() + 8 * ws.view[x][y] + 8);

    for (const char* output : {"bin", "xex"}) {
        SCOPED_TRACE(output);
        const std::string options = std::string("--region 0,0,40,24 --font font.fnt ");
        const auto rows = convertIn(dir.path(), options + "rows.ved rows." + output);
        ASSERT_EQ(rows.exitCode, 0) << rows.output;
        ASSERT_EQ(convertIn(dir.path(), options + "plain.ved plain." + output).exitCode, 0);
        const Bytes made = readBytes(dir / (std::string("rows.") + output));
        EXPECT_EQ(made, readBytes(dir / (std::string("plain.") + output)));
        if (output == std::string("bin")) {
            EXPECT_EQ(made, glyphs);
        } else {
            const testing::LoadFile file = testing::readSegments(made);
            ASSERT_EQ(file.error, "");
            EXPECT_EQ(loadedFonts(file), std::multiset<PackedFont>{font});
        }
    }

    const auto copied = convertIn(dir.path(), "rows.ved copy.ved");
    ASSERT_EQ(copied.exitCode, 0) << copied.output;
    EXPECT_EQ(readBytes(dir / "copy.ved"), screen);
}

}  // namespace
}  // namespace pw
