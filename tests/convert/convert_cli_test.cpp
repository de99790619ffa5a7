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
#include "version.h"
#include "view_editor/view_export.h"

namespace pw {
namespace {

using testing::quoted;
using testing::readBytes;
using testing::runTool;
using testing::startedWorkspace;
using testing::TempDir;
using testing::writeBytes;

// The built-in font as bytes; the Pascal program below writes indices 0..1023 of the converted
// font and must reproduce all of it, so it holds 1024 bytes.
const Bytes DefaultFontBytes(DefaultAtariFont.begin(), DefaultAtariFont.end());

// Runs the converter from the current directory, so every path handed to it must be absolute or
// quoted from a TempDir.
testing::ToolRun convert(const std::string& args) { return runTool(quoted(PIXELWICK_CONVERT) + " " + args); }

// A project with something in every part: two fonts, sets, colours and a screen.
Workspace sampleDocument() {
    Workspace ws = startedWorkspace();
    // Each byte is i * 7 + 3 truncated to 8 bits, e.g. i = 40 gives 283, stored as 27; the buffer
    // is filled before unpackFont(ws, 3) reads it, and the cases below convert with --slot 3.
    for (int i = 0; i < 1024; ++i) ws.fontBuffer[i] = static_cast<std::uint8_t>(i * 7 + 3);
    unpackFont(ws, 3);
    // Set 1 holds an empty cell (-1) between codes, and set 100 a single code in cell 24, so sets
    // both near the start and far in are written.
    ws.set(1).cells = {33, 34, -1, 35, 0};
    ws.set(100).cells[24] = 127;
    ws.colors.reg[ColorPf3] = {200, DisplayColor::fromRgb(10, 20, 30)};
    // A diagonal of codes 33..42 from the top-left corner.
    for (int x = 0; x < 10; ++x) ws.view[x][x] = 33 + x;
    return ws;
}

TEST(ConvertCli, EveryConversionOfAProjectEqualsTheEditorsOwnBytes) {
    TempDir dir;
    Workspace ws = sampleDocument();
    // The project is written before currentSlot becomes 3, so --slot 3 must select that slot from
    // the file; the expected bytes come from ws with slot 3 current.
    writeBytes(dir / "game.proj", projectFileBytes(ws));
    ws.currentSlot = 3;

    // Each case pairs a command line with the bytes the editor's own function gives;
    // buildExportText indices 0..5 go with asm-dec, asm-hex, action-dec, action-hex, basic and
    // madpascal. --scale 3 goes with fontImage(ws, 2), one less than the scale.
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
        // Only the text cases write "out", so it is removed first to keep a previous case's file
        // from satisfying the next.
        std::filesystem::remove(dir / "out");
        const std::string args = c.args;
        // The output is the command's last word: "game.proj out.fnt" gives "out.fnt".
        const std::string output = args.substr(args.rfind(' ') + 1);
        const auto run = runTool("cd " + quoted(dir.path()) + " && " + quoted(PIXELWICK_CONVERT) + " " + args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // A successful conversion prints nothing.
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(readBytes(dir / output), c.expected);
    }
    // The picture, the same pixels as the image export (the project's own colours).
    ws.multicolour = true;
    ASSERT_EQ(convert("--slot 3 --multicolour --scale 2 " + quoted(dir / "game.proj") + " " + quoted(dir / "x.png")).exitCode, 0);
    const Bytes png = readBytes(dir / "x.png");
    RgbImage picture;
    ASSERT_TRUE(decodePng(png.data(), png.size(), picture));
    // The decoded pixels are compared, not the PNG bytes; --scale 2 goes with fontImage(ws, 1).
    EXPECT_EQ(picture.rgb, fontImage(ws, 1).rgb);
}

TEST(ConvertCli, FontsScreensAndStandardOutput) {
    TempDir dir;
    writeBytes(dir / "font.fnt", DefaultFontBytes);
    Workspace ws = startedWorkspace();
    // "-" as output sends the text to standard output, which runTool captures.
    const auto text = convert("--format asm-hex " + quoted(dir / "font.fnt") + " -");
    ASSERT_EQ(text.exitCode, 0);
    const Bytes expected = textFileBytes(buildExportText(ws, 1));
    EXPECT_EQ(text.output, std::string(expected.begin(), expected.end()));

    // A screen's region with its own font, or the built-in one.
    ws.view[0][0] = 1;
    // Codes 1 and 2 at the top-left, so the screen's glyph export is those two glyphs of 8 bytes
    // each: bytes 8..15 and 16..23 of the font.
    ws.view[1][0] = 2;
    writeBytes(dir / "title.ved", viewFileBytes(ws));
    Bytes other(1024, 0xAA);
    writeBytes(dir / "other.fnt", other);
    ASSERT_EQ(convert(quoted(dir / "title.ved") + " " + quoted(dir / "a.bin")).exitCode, 0);
    Bytes glyphs(DefaultFontBytes.begin() + 8, DefaultFontBytes.begin() + 24);
    EXPECT_EQ(readBytes(dir / "a.bin"), glyphs);
    ASSERT_EQ(convert("--font " + quoted(dir / "other.fnt") + " " + quoted(dir / "title.ved") + " " + quoted(dir / "b.bin"))
                  .exitCode, 0);
    // With --font, the glyphs come from other.fnt, whose every byte is 0xAA, so both glyphs give
    // 16 bytes of 0xAA.
    EXPECT_EQ(readBytes(dir / "b.bin"), Bytes(16, 0xAA));

    // A font of any length is read as the editor reads it; pictures back into fonts.
    writeBytes(dir / "short.fnt", Bytes(DefaultFontBytes.begin(), DefaultFontBytes.begin() + 16));
    // A 16-byte font converts to a full 1024-byte font, the rest zero.
    ASSERT_EQ(convert(quoted(dir / "short.fnt") + " " + quoted(dir / "full.fnt")).exitCode, 0);
    Bytes padded(DefaultFontBytes.begin(), DefaultFontBytes.begin() + 16);
    padded.resize(1024, 0);
    EXPECT_EQ(readBytes(dir / "full.fnt"), padded);
    // Every picture kind, plain and multicolour, at scale 4 must read back into the exact font it
    // came from.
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
    // ca65 must accept the asm-dec text with labels written without colons, and ld65 with no
    // target links it to a raw binary equal to the font.
    ASSERT_EQ(runTool("ca65 --feature labels_without_colons " + quoted(dir / "font.s") + " -o " + quoted(dir / "font.o")).exitCode, 0);
    ASSERT_EQ(runTool("ld65 -t none " + quoted(dir / "font.o") + " -o " + quoted(dir / "font.bin")).exitCode, 0);
    EXPECT_EQ(readBytes(dir / "font.bin"), DefaultFontBytes);

    // The madpascal include is compiled by Free Pascal inside a const block; it must declare
    // pxw_font with 1024 entries, which the program writes byte by byte to its first argument. -Cr
    // turns on range checks.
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

// Every usage error exits with 2, names the problem, and ends with the --help hint.
TEST(ConvertCli, UsageErrorsExitWithTwo) {
    TempDir dir;
    writeBytes(dir / "font.fnt", DefaultFontBytes);
    // Neither the .xyz name nor the font's bytes tell the converter the input kind.
    writeBytes(dir / "font.xyz", DefaultFontBytes);  // neither its name nor its bytes say what it is
    const std::string font = quoted(dir / "font.fnt");
    const struct {
        std::string args;
        const char* message;
    } cases[] = {
        {"", "give one INPUT and one OUTPUT"},
        {font + " " + quoted(dir / "font.txt"), "cannot tell what to write to"},
        {font + " -", "cannot tell what to write to -: give --format"},
        {"--format zip " + font + " x", "unknown format 'zip'"},
        {"--bogus " + font + " x.fnt", "pixelwick-convert: unrecognized option '--bogus'"},
        {"--f asm-hex " + font + " x.s", "pixelwick-convert: option '--f' is ambiguous"},
        {"--slot 11 " + font + " x.fnt", "--slot takes a slot 1..10, not '11'"},
        {"--scale 0 " + font + " x.png", "--scale takes 1..4, not '0'"},
        {"--from 10 --to 9 " + font + " x.fnt", "--from and --to give a range FROM <= TO"},
        {"--from 10 " + font + " x.fnt", "--from and --to go together"},
        {"--region 1,0,60,4 " + quoted(dir / "a.ved") + " x.bin", "--region takes X,Y,W,H of a region inside"},
        {"--region 0,0,4,0 " + quoted(dir / "a.ved") + " x.bin", "not '0,0,4,0'"},
        {"--region 1,2,3 " + quoted(dir / "a.ved") + " x.bin", "not '1,2,3'"},
        {"--region 1,2,3,4,5 " + quoted(dir / "a.ved") + " x.bin", "not '1,2,3,4,5'"},
        {font + " x.bin", "bin comes from a screen or a project"},
        {quoted(dir / "font.xyz") + " x.fnt", "cannot tell what"},
        {"--scale", "pixelwick-convert: option '--scale' requires an argument"},
        {"-o a.fnt " + font + " b.fnt", "give one INPUT with -o OUTPUT"},
        {"- x.fnt < " + font, "cannot tell what standard input is"},
    };
    for (const auto& c : cases) {
        const auto run = convert(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find("Try 'pixelwick-convert --help' for more information.\n"), std::string::npos);
    }
    const auto help = convert("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("Usage: pixelwick-convert [OPTION]... INPUT OUTPUT\n"), std::string::npos);
    // rfind(text, 0) == 0 tests that the output starts with the name, version and licence line.
    EXPECT_EQ(convert("--version").output.rfind("pixelwick-convert " PIXELWICK_VERSION "\nLicense GPL-3.0-or-later", 0), 0u);
}

// The CRC-32 PNG uses over a chunk's type and data: reflected polynomial 0xEDB88320, starting and
// ending with all ones, over bytes from up to but not including to.
std::uint32_t crc32(const Bytes& bytes, std::size_t from, std::size_t to) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < to; ++i) {
        c ^= bytes[i];
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// Big-endian 32-bit, as PNG stores lengths and dimensions.
void putBig(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}
// Little-endian, size bytes long, as BMP stores its header fields.
void putLittle(Bytes& b, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A PNG or BMP that claims width x height RGB pixels and holds next to none.
Bytes claimedPicture(bool png, std::uint32_t width, std::uint32_t height) {
    Bytes b;
    if (png) {
        // PNG signature, then IHDR with its data length of 13.
        b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        putBig(b, 13);
        // The CRC covers the chunk from its type on, so the type's offset is kept.
        const std::size_t type = b.size();
        b.insert(b.end(), {'I', 'H', 'D', 'R'});
        putBig(b, width);
        putBig(b, height);
        // Bit depth 8, colour type 2 (RGB), then compression, filter and interlace 0; no IDAT
        // follows, so no pixels are present.
        b.insert(b.end(), {8, 2, 0, 0, 0});
        putBig(b, crc32(b, type, b.size()));
        // IEND has no data: length 0, then the type and a CRC over the type alone.
        putBig(b, 0);
        const std::size_t end = b.size();
        b.insert(b.end(), {'I', 'E', 'N', 'D'});
        putBig(b, crc32(b, end, b.size()));
        return b;
    }
    // BMP: file size 54 + 16, reserved 0, pixel data at offset 54, a 40-byte info header, the
    // claimed width and height, 1 plane and 24 bits per pixel, six zero fields, then only 16 bytes
    // of pixels.
    b = {'B', 'M'};
    putLittle(b, 54 + 16, 4);
    putLittle(b, 0, 4);
    putLittle(b, 54, 4);
    putLittle(b, 40, 4);
    putLittle(b, width, 4);
    putLittle(b, height, 4);
    putLittle(b, 1, 2);
    putLittle(b, 24, 2);
    for (int i = 0; i < 6; ++i) putLittle(b, 0, 4);
    b.resize(b.size() + 16, 0);
    return b;
}

TEST(ConvertCli, RefusedInputsExitWithOneAndWriteNothing) {
    TempDir dir;
    Workspace ws = startedWorkspace();
    const RgbImage picture = fontImage(ws, 0);
    std::vector<unsigned char> png;
    ASSERT_TRUE(encodePng(picture, png));
    // Only the first half of a valid PNG.
    writeBytes(dir / "cut.png", Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)));
    // 300 pixels wide: the expected message says no scale fits.
    RgbImage wrongSize{300, 64, std::vector<std::uint8_t>(300 * 64 * 3)};
    writeBytes(dir / "wide.bmp", encodeBmp(wrongSize));
    RgbImage stray = picture;
    // One pixel of a colour the expected message says is none of the allowed ones.
    stray.setPixel(0, 0, Rgb{1, 2, 3});
    writeBytes(dir / "stray.bmp", encodeBmp(stray));
    // A BMP header cut short, with a large value where the file size belongs.
    writeBytes(dir / "corrupt.bmp", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F});
    // An existing output that every refused case must leave as {1, 2, 3}.
    writeBytes(dir / "old.fnt", Bytes{1, 2, 3});
    writeBytes(dir / "colors.col", colorFileBytes(ws.colors));
    writeBytes(dir / "huge.png", claimedPicture(true, 100000, 100000));
    writeBytes(dir / "huge.bmp", claimedPicture(false, 100000, 100000));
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
        // A picture too large is called so in both formats, as a font or a screen.
        {quoted(dir / "huge.png") + " " + quoted(dir / "old.fnt"), "huge.png: the picture is too large\n"},
        {quoted(dir / "huge.bmp") + " " + quoted(dir / "old.fnt"), "huge.bmp: the picture is too large\n"},
        {"--screen " + quoted(dir / "huge.png") + " " + quoted(dir / "old.proj"), "huge.png: the picture is too large\n"},
        {"--screen " + quoted(dir / "huge.bmp") + " " + quoted(dir / "old.proj"), "huge.bmp: the picture is too large\n"},
    };
    for (const auto& c : cases) {
        const auto run = convert(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(readBytes(dir / "old.fnt"), (Bytes{1, 2, 3})) << "the old output changed";
    }
    writeBytes(dir / "font.fnt", DefaultFontBytes);
    // The output's folder does not exist, so writing fails with exit 1.
    const auto unwritable = convert(quoted(dir / "font.fnt") + " " + quoted(dir / "nowhere/x.fnt"));
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.output.find("nowhere/x.fnt: No such file or directory"), std::string::npos);
    // The sorted listing holds only what the test wrote: no temporary or partial output, and no
    // old.proj from the refused screen cases.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"colors.col", "corrupt.bmp", "cut.png", "font.fnt", "huge.bmp",
                                                      "huge.png", "old.fnt", "stray.bmp", "wide.bmp"}));
}

// The converter as a Unix tool: every command line of the table runs in a
// fresh folder of the same files, and its exit code, the start of what it
// says on standard error and the bytes of its output are checked; a refused
// conversion leaves every file as it was and adds none.
TEST(ConvertCli, BehavesLikeAUnixToolAndNeverReplacesAnInput) {
    // Every screen cell gets (x + 3 * y) % GlyphCount, so the whole-screen export below covers
    // many codes.
    Workspace ws = sampleDocument();
    for (int x = 0; x < ViewWidth; ++x)
        for (int y = 0; y < ViewHeight; ++y) ws.view[x][y] = (x + 3 * y) % GlyphCount;
    Workspace font = startedWorkspace();
    const Bytes project = projectFileBytes(ws);
    // The list a refused font output must quote, word for word.
    const std::string fontOutputs =
        "asm-dec, asm-hex, action-dec, action-hex, basic, madpascal, ca65, c, mads, fastbasic, fnt, png, bmp, xex";
    // Written afresh into each case's folder; "-dash.fnt" needs "--" before it so it is read as a
    // file, not an option.
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"font.fnt", DefaultFontBytes}, {"game.proj", project}, {"game.col", colorFileBytes(ws.colors)},
        {"title.ved", viewFileBytes(ws)}, {"empty.fnt", {}}, {"-dash.fnt", DefaultFontBytes},
    };
    // Copies with slot 1 and slot 3 current give the expected fonts: a project read with no --slot
    // is expected to give slot 1's, --slo 3 slot 3's.
    Workspace slot1 = ws, slot3 = ws;
    slot1.currentSlot = 1;
    slot3.currentSlot = 3;
    // Text files end lines with CR LF by default; the --lf and --l cases expect the same text with
    // every \r removed.
    const Bytes crlf = textFileBytes(buildExportText(font, 1));
    std::string lfText(crlf.begin(), crlf.end());
    lfText.erase(std::remove(lfText.begin(), lfText.end(), '\r'), lfText.end());
    const Bytes lf(lfText.begin(), lfText.end());
    Bytes wholeMap;
    // Rows outer, columns inner: the --region 0,0,60,40 output is each cell's glyph from slot 1,
    // row after row.
    for (int y = 0; y < ViewHeight; ++y)
        for (int x = 0; x < ViewWidth; ++x) {
            const Bytes glyph = fontRangeBytes(slot1, ws.view[x][y], ws.view[x][y]);
            wholeMap.insert(wholeMap.end(), glyph.begin(), glyph.end());
        }

    const struct {
        std::string command;  // run in the folder; "convert" is the program
        int exitCode;
        std::string message;   // the start of standard error
        std::string output;    // a file that must hold expected, or "" for standard output
        Bytes expected;
    } cases[] = {
        // Refused: nothing written, nothing left behind.
        {"convert --format asm-hex font.fnt font.fnt", 1,
         "pixelwick-convert: font.fnt: is the same file as the input font.fnt\n", "", {}},
        {"ln -s font.fnt link.fnt && convert -f asm-hex ./font.fnt link.fnt", 1,
         "pixelwick-convert: link.fnt: is the same file as the input ./font.fnt\n", "", {}},
        {"ln font.fnt hard.fnt && convert -f asm-hex font.fnt ./hard.fnt", 1,
         "pixelwick-convert: ./hard.fnt: is the same file as the input font.fnt\n", "", {}},
        {"convert --colours game.col game.proj game.col", 1,
         "pixelwick-convert: game.col: is the same file as the colours file game.col\n", "", {}},
        {"convert --font font.fnt title.ved font.fnt", 1,
         "pixelwick-convert: font.fnt: is the same file as the font font.fnt\n", "", {}},
        {"convert -f asm-hex font.fnt - >> font.fnt", 1,
         "pixelwick-convert: standard output: is the same file as the input font.fnt\n", "", {}},
        {"convert empty.fnt out.fnt", 1, "pixelwick-convert: empty.fnt: the file is empty\n", "", {}},
        {"convert \"$(printf 'no\\nsuch\\033.fnt')\" out.fnt", 1,
         "pixelwick-convert: no\\nsuch\\x1B.fnt: No such file or directory\n", "", {}},
        {"convert -f c --name \"$(printf 'a\\nb')\" font.fnt out.c", 2,
         "pixelwick-convert: --name a\\nb is no name c takes for a label: ", "", {}},
        {"convert -i fnt - out.fnt < empty.fnt", 1, "pixelwick-convert: standard input: the file is empty\n", "", {}},
        {"mkdir out.fnt && convert font.fnt out.fnt", 1, "pixelwick-convert: out.fnt: Is a directory\n", "", {}},
        {"convert -f fnt title.ved x.fnt", 2, "pixelwick-convert: a screen holds no font", "", {}},
        // An output a font cannot become: the message lists what it can.
        {"convert font.fnt x.proj", 2,
         "pixelwick-convert: cannot tell what to write to x.proj: give --format; a font converts to " + fontOutputs +
             "\n", "", {}},
        {"convert -f proj font.fnt x.proj", 2,
         "pixelwick-convert: unknown format 'proj'; a font converts to " + fontOutputs + "\n", "", {}},
        {"convert -i fnt -f zip - x < font.fnt", 2,
         "pixelwick-convert: unknown format 'zip'; a font converts to " + fontOutputs + "\n", "", {}},
        // Text that does not reach standard output: a full device, a closed one.
        {"mknod full c 1 7 && convert --help > full", 1, "pixelwick-convert: write error: No space left on device\n",
         "", {}},
        {"convert --version >&-", 1, "pixelwick-convert: write error: Bad file descriptor\n", "", {}},
        {"mknod full c 1 7 && convert -f asm-hex font.fnt - > full", 1,
         "pixelwick-convert: standard output: cannot be written: No space left on device\n", "", {}},
        // Done.
        {"convert -- -dash.fnt copy.fnt", 0, "", "copy.fnt", DefaultFontBytes},
        {"convert -i fnt -f asm-hex - - < font.fnt", 0, "", "", crlf},
        {"convert -f asm-hex --lf font.fnt -", 0, "", "", lf},
        {"convert -f asm-hex -o - font.fnt", 0, "", "", crlf},
        {"convert -o out.s --format=asm-hex font.fnt", 0, "", "out.s", crlf},
        {"convert - out.fnt < game.proj", 0, "", "out.fnt", fontFileBytes(slot1)},
        {"convert --form asm-hex --l font.fnt out.s", 0, "", "out.s", lf},
        {"convert --slo 3 game.proj out.fnt", 0, "", "out.fnt", fontFileBytes(slot3)},
        {"convert --colors game.col --multicolor -s 3 game.proj -f png - | head -c 8", 0, "", "",
         Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}},
        {"convert --region 0,0,60,40 game.proj whole.bin", 0, "", "whole.bin", wholeMap},
        {"convert --region=59,39,1,1 title.ved corner.bin", 0, "", "corner.bin",
         fontRangeBytes(font, ws.view[59][39], ws.view[59][39])},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        TempDir dir;
        for (const auto& [name, bytes] : files) writeBytes(dir / name, bytes);
        std::string command = c.command;
        // Each "convert " becomes the converter's quoted path with standard error sent to err.txt,
        // covering commands that run it after ln, mkdir or mknod.
        for (std::size_t at; (at = command.find("convert ")) != std::string::npos;)
            command.replace(at, 7, quoted(PIXELWICK_CONVERT) + " 2> err.txt");
        // The subshell keeps redirections such as ">&-", ">>" and "| head" with the command; the
        // cd makes every name relative to the case's folder.
        const auto run = runTool("cd " + quoted(dir.path()) + " && ( " + command + " )");
        // err.txt is read, then removed, so it is not counted among files left behind.
        const Bytes err = readBytes(dir / "err.txt");
        std::filesystem::remove(dir / "err.txt");
        EXPECT_EQ(std::string(err.begin(), err.end()).substr(0, c.message.size()), c.message);
        // An empty expected message means standard error must be empty, and a non-empty one that
        // something was written.
        EXPECT_EQ(err.empty(), c.message.empty());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        if (c.exitCode != 0) {
            // Every file as it was, and none added (but the links the command made).
            for (const auto& [name, bytes] : files) EXPECT_EQ(readBytes(dir / name), bytes) << name;
            for (const std::string& name : dir.names()) {
                const bool known = std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.first == name; });
                // Only the files the command itself made are allowed: link.fnt and hard.fnt from
                // ln, out.fnt from mkdir, full from mknod.
                EXPECT_TRUE(known || name == "link.fnt" || name == "hard.fnt" || name == "out.fnt" || name == "full")
                    << name;
            }
        } else if (c.output.empty()) {
            // With no output file, standard output is compared; in the "| head -c 8" case that is
            // just the PNG signature.
            EXPECT_EQ(Bytes(run.output.begin(), run.output.end()), c.expected);
        } else {
            EXPECT_EQ(readBytes(dir / c.output), c.expected);
        }
    }
}

// A file its owner made read-only stays as it is, as it does for cp: the
// conversion runs as an ordinary user where the tests run as root.
TEST(ConvertCli, AWriteProtectedOutputIsRefused) {
    TempDir dir;
    writeBytes(dir / "font.fnt", DefaultFontBytes);
    writeBytes(dir / "old.fnt", Bytes{1, 2, 3});
    ::chmod((dir / "old.fnt").c_str(), 0444);
    ::chmod(dir.path().c_str(), 0777);
    // Root ignores file modes, so under root the converter runs as nobody through setpriv.
    const std::string asUser = ::geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "";
    const auto run = runTool("cd " + quoted(dir.path()) + " && " + asUser + quoted(PIXELWICK_CONVERT) +
                             " font.fnt old.fnt");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "pixelwick-convert: old.fnt: Permission denied\n");
    EXPECT_EQ(readBytes(dir / "old.fnt"), (Bytes{1, 2, 3}));
    // The refusal leaves no other file in the folder.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"font.fnt", "old.fnt"}));
}

}  // namespace
}  // namespace pw
