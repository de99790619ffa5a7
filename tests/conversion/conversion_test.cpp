// The converter's rules and conversions called as functions: which input may
// become which output with which options, the files a refusal names and the
// order it reads them in, and the bytes the functions give, which must be the
// bytes the command line writes.
#include "conversion/conversion.h"

#include <gtest/gtest.h>

#include "conversion/screen_conversion.h"
#include "formats/color_file.h"
#include "formats/font_file.h"
#include "formats/image_export.h"
#include "formats/project_file.h"
#include "formats/view_file.h"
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

// What a check answers, as one line: "" when accepted, else "usage: REASON"
// or "NAME: REASON".
std::string said(const Refused& r) {
    // A missing Refused means accepted; a usage refusal takes "usage" in place of a file name.
    if (!r) return "";
    return (r->usage ? std::string("usage") : r->name) + ": " + r->reason;
}

// The request's checks in the converter's order, before anything is read.
std::string check(const ConvertRequest& request, FileKindId input) {
    // checkRequest settles the output kind first and checkInput judges the input kind against it,
    // so the first refusal found is the one returned.
    OutputKind out;
    if (auto f = checkRequest(request, out)) return said(f);
    return said(checkInput(request, out, fileKind(input)));
}

// A request for a named format into "out", so the format, not an extension, picks the output.
ConvertRequest to(std::string format) {
    ConvertRequest r;
    r.format = std::move(format);
    r.output = "out";
    return r;
}

// As above, then applies change to set the options a case needs.
template <typename Change>
ConvertRequest to(std::string format, Change change) {
    ConvertRequest r = to(std::move(format));
    change(r);
    return r;
}

// A request without a format: the output's extension must tell what to write, as "game.XEX" does
// in any case, while "-" or ".txt" cannot.
ConvertRequest named(std::string output) {
    ConvertRequest r;
    r.output = std::move(output);
    return r;
}

TEST(Conversion, WhichInputGivesWhichOutputWithWhichOptions) {
    using K = FileKindId;
    // region and range build the change functions that set --region or --from and --to; for xex a
    // region's size, not its position, is held to 40 x 24, as (20, 16, 40, 24) passes and 41 x 24
    // fails.
    const auto region = [](int x, int y, int w, int h) {
        return [=](ConvertRequest& r) { r.region = ExportRegion{x, y, w, h}; };
    };
    const auto range = [](int from, int to) {
        return [=](ConvertRequest& r) {
            r.from = from;
            r.to = to;
        };
    };
    const struct {
        const char* what;
        ConvertRequest request;
        K input;
        const char* answer;
    } cases[] = {
        // Accepted.
        {"font to a text export", to("asm-hex"), K::Font, ""},
        {"project to colours", to("col"), K::Project, ""},
        {"screen to toolchain text", to("ca65", region(0, 0, 40, 24)), K::View, ""},
        {"screen with a font to bin", to("bin", [](ConvertRequest& r) { r.font = true; }), K::View, ""},
        {"picture to a font", to("fnt"), K::Png, ""},
        {"picture to a program", to("xex"), K::Bmp, ""},
        {"a range of a font in C", to("c", range(33, 58)), K::Font, ""},
        {"a project's 40 x 24 in a program", to("xex", region(20, 16, 40, 24)), K::Project, ""},
        {"the kind from the output's extension", named("game.XEX"), K::Project, ""},
        // What the request says alone.
        {"an unknown format", to("nope"), K::Font, "usage: unknown format 'nope'"},
        {"no extension that says", named("font.txt"), K::Font, "usage: cannot tell what to write to font.txt: give --format"},
        {"standard output without a format", named("-"), K::Font, "usage: cannot tell what to write to -: give --format"},
        {"a project is not written", named("game.proj"), K::Project,
         "usage: cannot tell what to write to game.proj: give --format"},
        {"screen options without --screen", to("fnt", [](ConvertRequest& r) { r.exact = true; }), K::Font,
         "usage: --nearest-colour and --exact belong to --screen"},
        {"more fonts without --screen", to("ca65", [](ConvertRequest& r) { r.fonts = 2; }), K::Font,
         "usage: --fonts belongs to --screen"},
        {"--from alone", to("fnt", [](ConvertRequest& r) { r.from = 3; }), K::Font, "usage: --from and --to go together"},
        {"a range backwards", to("fnt", range(30, 3)), K::Font,
         "usage: --from and --to give a range FROM <= TO of a font: fnt, ca65, c, mads or fastbasic"},
        {"a range of a picture", to("png", range(1, 3)), K::Font,
         "usage: --from and --to give a range FROM <= TO of a font: fnt, ca65, c, mads or fastbasic"},
        {"a label in the editor's export", to("asm-hex", [](ConvertRequest& r) { r.name = "x"; }), K::Font,
         "usage: --name, --dec and --segment belong to ca65, c, mads and fastbasic"},
        {"a segment in C", to("c", [](ConvertRequest& r) { r.segment = "CHARS"; }), K::Font,
         "usage: --segment belongs to ca65"},
        {"a word of C as a label", to("c", [](ConvertRequest& r) { r.name = "int"; }), K::Font,
         "usage: --name int is no name c takes for a label: a C name is a letter or _, then letters, digits and _, "
         "at most 64 characters, not a keyword of C or cc65 (int, fastcall, ...) nor main, and not __ or _ and a "
         "capital at its start"},
        // What the input's kind allows.
        {"codes of a font", to("codes"), K::Font, "usage: codes come from a screen or a project"},
        {"a range of a screen", to("ca65", range(1, 3)), K::Project,
         "usage: --from and --to give a range of a font, not of a screen"},
        {"a region of a font", to("xex", region(0, 0, 4, 4)), K::Font,
         "usage: --region belongs to a screen or a project input"},
        {"a region in a font file", to("fnt", region(0, 0, 4, 4)), K::Project,
         "usage: --region belongs to bin, codes, xex and the toolchain formats"},
        {"a screen to a font", to("fnt"), K::View, "usage: a screen holds no font: it converts to bin or ved"},
        {"a screen to a picture", to("bmp"), K::View, "usage: a screen holds no font: it converts to bin or ved"},
        {"a screen to a text export", to("basic"), K::View, "usage: a screen holds no font: it converts to bin or ved"},
        {"glyph bytes of a font", to("bin"), K::Font, "usage: bin comes from a screen or a project"},
        {"sets of a screen", to("sets"), K::View, "usage: sets and col come from a project"},
        {"a screen of a picture", to("ved"), K::Png, "usage: ved comes from a screen or a project"},
        {"a font file with a project", to("fnt", [](ConvertRequest& r) { r.font = true; }), K::Project,
         "usage: --font belongs to a screen input"},
        {"a program wider than the screen", to("xex", region(0, 0, 41, 24)), K::Project,
         "usage: xex shows at most 40 x 24 cells: give a --region that fits"},
        {"a program taller than the screen", to("xex", region(0, 0, 40, 25)), K::View,
         "usage: xex shows at most 40 x 24 cells: give a --region that fits"},
    };
    // Each case runs the request and input checks alone, before any bytes are read.
    for (const auto& c : cases) EXPECT_EQ(check(c.request, c.input), c.answer) << c.what;
}

// An output the request cannot name, when the input's kind is known before it
// is read: the refusal lists what that kind converts to.
TEST(Conversion, AnOutputThatCannotBeNamedIsRefusedWithWhatTheInputBecomes) {
    using K = FileKindId;
    // The text formats every input kind here lists at the head of what it converts to.
    const std::string text = "asm-dec, asm-hex, action-dec, action-hex, basic, madpascal, ca65, c, mads, fastbasic";
    const struct {
        ConvertRequest request;
        K input;
        std::string answer;
    } cases[] = {
        {named("x.proj"), K::Font,
         "usage: cannot tell what to write to x.proj: give --format; a font converts to " + text + ", fnt, png, bmp, xex"},
        {to("proj"), K::Font, "usage: unknown format 'proj'; a font converts to " + text + ", fnt, png, bmp, xex"},
        {named("-"), K::View,
         "usage: cannot tell what to write to -: give --format; a View Editor screen converts to ca65, c, mads, "
         "fastbasic, bin, ved, xex, codes"},
        {to("zip"), K::Project,
         "usage: unknown format 'zip'; a project converts to " + text +
             ", fnt, sets, bin, col, ved, png, bmp, xex, codes"},
        {named("title.proj"), K::Png,
         "usage: cannot tell what to write to title.proj: give --format; a PNG picture converts to " + text +
             ", fnt, png, bmp, xex, and a picture of a screen becomes a project with --screen"},
    };
    for (const auto& c : cases) {
        OutputKind out;
        // With the input kind known, the refusal adds what that kind converts to after a
        // semicolon.
        EXPECT_EQ(said(checkRequest(c.request, out, &fileKind(c.input))), c.answer);
        // Unknown before it is read, the input adds nothing to the refusal.
        const std::string alone = said(checkRequest(c.request, out));
        // The refusal cut at its semicolon, or the whole text if there were none.
        EXPECT_EQ(alone, c.answer.substr(0, c.answer.find(';')));
    }
}

TEST(Conversion, AScreenPictureBecomesAProjectOnly) {
    using K = FileKindId;
    const struct {
        const char* what;
        ConvertRequest request;
        K input;
        const char* answer;
    } cases[] = {
        {"a picture to a project", named("title.proj"), K::Png, ""},
        {"to standard output", named("-"), K::Bmp, ""},
        {"with every screen option", to("proj", [](ConvertRequest& r) {
             // Every option --screen takes may be set at once.
             r.nearestColour = r.exact = r.multicolour = true;
             r.scale = 4;
             r.slot = 10;
         }), K::Png, ""},
        {"a font format", to("fnt"), K::Png, "usage: --screen writes a project"},
        {"into a font file", named("title.fnt"), K::Png, "usage: --screen writes a project, not a font"},
        {"with a range", to("proj", [](ConvertRequest& r) { r.from = r.to = 1; }), K::Png,
         "usage: --screen takes --scale, --multicolour, --colours, --font, --slot, --fonts, --nearest-colour and --exact"},
        {"with LF lines", to("proj", [](ConvertRequest& r) { r.lineEnd = LineEnd::Lf; }), K::Png,
         "usage: --screen takes --scale, --multicolour, --colours, --font, --slot, --fonts, --nearest-colour and --exact"},
        {"from a font", named("title.proj"), K::Font, "usage: --screen reads a PNG or BMP picture, not a font"},
    };
    for (const auto& c : cases) {
        const std::string answer = [&] {
            // checkScreenRequest judges the options alone; only when it accepts does
            // checkScreenInput judge the input kind.
            if (auto f = checkScreenRequest(c.request)) return said(f);
            return said(checkScreenInput(fileKind(c.input)));
        }();
        EXPECT_EQ(answer, c.answer) << c.what;
    }
}

// Sources with the input's bytes already in hand; "in" is the name refusals of the input begin
// with, as in "in: not a project ...".
ConvertSources sourcesOf(FileKindId kind, Bytes input) {
    ConvertSources s;
    s.kind = &fileKind(kind);
    s.input = std::move(input);
    s.inputName = "in";
    return s;
}

// A reader of a font or colours file that hands over bytes and counts its calls.
std::function<Refused(Bytes&)> handing(Bytes bytes, int& calls) {
    // The lambda keeps its own copy of bytes and hands that copy out on each call; calls is held
    // by reference and must outlive the reader.
    return [bytes, &calls](Bytes& out) -> Refused {
        ++calls;
        out = bytes;
        return std::nullopt;
    };
}

// A reader that cannot read its file.
std::function<Refused(Bytes&)> refusing(int& calls) {
    // Each call fails, naming missing.fnt, so a case can check that nothing after it is read.
    return [&calls](Bytes&) -> Refused {
        ++calls;
        return fileRefusal("missing.fnt", "No such file or directory");
    };
}

TEST(Conversion, ARefusalNamesItsFileAndComesBeforeTheLaterFilesAreRead) {
    const Bytes project = projectFileBytes(testing::startedWorkspace());
    const Bytes view = viewFileBytes(testing::startedWorkspace());
    const Bytes font(FontFileSize, 0x55);
    const Bytes junk = {'h', 'e', 'l', 'l', 'o', '\n'};
    RgbImage ignored;
    // The PNG decoder's own refusal of junk, so the cases need not spell out its wording; the
    // assertion checks that junk is refused at all.
    const std::string notPng = fileKind(FileKindId::Png).decode(junk.data(), junk.size(), ignored).reason();
    ASSERT_NE(notPng, "");
    // None leaves a reader unset, Hands installs one that succeeds and Fails one that refuses.
    enum Reader { None, Hands, Fails };
    struct Case {
        const char* what;
        bool screen;  // a picture of a screen into a project
        FileKindId kind;
        Bytes input;
        Reader font, colours;
        Bytes colourFile;
        const char* format;
        std::string answer;
        // How many times each reader must have been called when the conversion ends.
        int fontReads, colourReads;
    };
    // A project or screen is checked before its font or colours are read, and a screen reads its
    // font before its colours; a --screen picture reads its colours, then its start font, then
    // decodes the picture, stopping at the first refusal.
    const Case cases[] = {
        {"a project without its magic", false, FileKindId::Project, junk, None, Hands, font, "fnt",
         "in: not a project (no FPRJ at its start)", 0, 0},
        {"a screen without its magic: its font is not read", false, FileKindId::View, junk, Hands, Hands, font, "bin",
         "in: not a View Editor screen (no VEDT at its start)", 0, 0},
        {"a screen's font, then the colours", false, FileKindId::View, view, Hands, Hands, project, "xex", "", 1, 1},
        {"a font file that cannot be read: no colours read", false, FileKindId::View, view, Fails, Hands, project, "xex",
         "missing.fnt: No such file or directory", 1, 0},
        {"colours that are neither", false, FileKindId::Font, font, None, Hands, junk, "png",
         "game.col: neither a colour file nor a project", 0, 1},
        {"colours of a project", false, FileKindId::Font, font, None, Hands, project, "png", "", 0, 1},
        {"a picture decoded after its colours", false, FileKindId::Png, junk, None, Hands, project, "fnt",
         "in: " + notPng, 0, 1},
        {"a screen picture: colours first, then the start font", true, FileKindId::Png, junk, Hands, Hands, project,
         "proj", "in: " + notPng, 1, 1},
        {"a screen picture's colours refused: no font read", true, FileKindId::Png, junk, Hands, Hands, junk, "proj",
         "game.col: neither a colour file nor a project", 0, 1},
        {"a screen picture's start font that cannot be read", true, FileKindId::Png, junk, Fails, None, {}, "proj",
         "missing.fnt: No such file or directory", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConvertSources sources = sourcesOf(c.kind, c.input);
        int fontReads = 0, colourReads = 0;
        if (c.font == Hands) sources.readFont = handing(font, fontReads);
        if (c.font == Fails) sources.readFont = refusing(fontReads);
        if (c.colours == Hands) sources.readColours = handing(c.colourFile, colourReads);
        // Refusals of the colours file begin with game.col, while a failing font reader names its
        // own file.
        sources.fontName = "font.fnt";
        sources.coloursName = "game.col";
        ConvertRequest request = to(c.format);
        // --font is asked for whenever the case installs a font reader, failing or not.
        request.font = c.font != None;
        Bytes result;
        ScreenImportReport report;
        // Screen cases go through convertScreen, which also fills a report; the rest through
        // convert.
        const Refused r = c.screen ? convertScreen(request, sources, result, report) : convert(request, sources, result);
        EXPECT_EQ(said(r), c.answer);
        // In every case here a conversion yields bytes exactly when it is not refused.
        EXPECT_EQ(r.has_value(), result.empty());
        EXPECT_EQ(fontReads, c.fontReads);
        EXPECT_EQ(colourReads, c.colourReads);
    }
}

// The converter run in dir.
testing::ToolRun runConverter(const TempDir& dir, const std::string& args) {
    // Changes into dir first, so the relative file names in args are read and written there;
    // PIXELWICK_CONVERT names the converter program.
    return runTool("cd " + quoted(dir.path()) + " && " + quoted(PIXELWICK_CONVERT) + " " + args);
}

TEST(Conversion, TheFunctionsGiveTheBytesTheCommandLineWrites) {
    // Each conversion runs once on the command line and once through convert on the same bytes,
    // and both outputs must match.
    TempDir dir;
    Workspace ws = testing::startedWorkspace();
    // Fills the font buffer with a changing pattern and unpacks it into slot 2, the slot the -s 2
    // cases read.
    for (int i = 0; i < 1024; ++i) ws.fontBuffer[i] = static_cast<std::uint8_t>(i * 13 + 5);
    unpackFont(ws, 2);
    // Codes on a diagonal across 60 columns, so regions past the first 40 columns hold data; the
    // last cell gets 77.
    for (int x = 0; x < 60; ++x) ws.view[x][x % 40] = x % 128;
    ws.view[59][39] = 77;
    // PF1's value 0x36 travels in the project's colours.
    ws.colors.reg[ColorPf1].value = 0x36;
    const Bytes project = projectFileBytes(ws);
    const Bytes view = viewFileBytes(ws);
    Bytes font(FontFileSize);
    // A font file with its own pattern, read by the cases that take font.fnt as --font or as their
    // input.
    for (std::size_t i = 0; i < font.size(); ++i) font[i] = static_cast<std::uint8_t>(i ^ 0xA5);
    Bytes picture;
    {
        // A fresh workspace takes the packed slot-2 font into its slot 1, and fontImage of that
        // slot becomes the picture written to font.png.
        Workspace pictured = testing::startedWorkspace();
        pictured.fontBuffer = packedFont(ws, 2);
        unpackFont(pictured, 1);
        ASSERT_TRUE(fileKind(FileKindId::Png).encode(fontImage(pictured, 1), picture));
    }
    writeBytes(dir / "game.proj", project);
    writeBytes(dir / "title.ved", view);
    writeBytes(dir / "font.fnt", font);
    writeBytes(dir / "font.png", picture);

    const struct {
        const char* args;     // INPUT OUTPUT and options for the command line
        FileKindId kind;
        // Held by reference: project, view, font and picture outlive the array.
        const Bytes& input;
        ConvertRequest request;
        bool withFont, withColours;
    } cases[] = {
        {"-s 2 -f ca65 --name title --region 10,5,30,20 game.proj", FileKindId::Project, project,
         to("ca65", [](ConvertRequest& r) {
             r.slot = 2;
             r.name = "title";
             r.region = ExportRegion{10, 5, 30, 20};
         }), false, false},
        {"-s 2 --multicolour --region 20,16,40,24 -f xex game.proj", FileKindId::Project, project,
         to("xex", [](ConvertRequest& r) {
             r.slot = 2;
             r.multicolour = true;
             r.region = ExportRegion{20, 16, 40, 24};
         }), false, false},
        {"--font font.fnt --region 50,30,10,10 -f bin title.ved", FileKindId::View, view,
         to("bin", [](ConvertRequest& r) {
             r.font = true;
             r.region = ExportRegion{50, 30, 10, 10};
         }), true, false},
        {"--scale 2 --colours game.proj -f fnt font.png", FileKindId::Png, picture,
         to("fnt", [](ConvertRequest& r) { r.scale = 2; }), false, true},
        {"--from 65 --to 90 --dec -f mads font.fnt", FileKindId::Font, font,
         to("mads", [](ConvertRequest& r) {
             r.from = 65;
             r.to = 90;
             r.decimal = true;
         }), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // The command line writes out in dir, and the function's bytes must equal that file.
        const auto run = runConverter(dir, std::string(c.args) + " out");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ConvertSources sources = sourcesOf(c.kind, c.input);
        int reads = 0;
        if (c.withFont) sources.readFont = handing(font, reads);
        // The colours reader hands the project bytes, as --colours game.proj names the project.
        if (c.withColours) sources.readColours = handing(project, reads);
        ConvertRequest request = c.request;
        request.output = "out";
        Bytes result;
        EXPECT_EQ(said(convert(request, sources, result)), "");
        EXPECT_EQ(result, readBytes(dir / "out"));
        // Each case needs at most one file besides its input, so there is one read when a font or
        // colours file is given.
        EXPECT_EQ(reads, c.withFont || c.withColours ? 1 : 0);
    }

    // A picture of the project's screen back into a project, with the report's numbers.
    Bytes screenPicture;
    // Draws the project's screen with its slot-2 font and colours into a PNG, which is then
    // converted back with --screen into slot 4 using the nearest colours.
    ASSERT_TRUE(fileKind(FileKindId::Png)
                    .encode(screenImage(packedFont(ws, 2), ws.view, 40, 24, ws.colors, false, 1), screenPicture));
    writeBytes(dir / "screen.png", screenPicture);
    const auto inDir = runConverter(dir, "--screen -s 4 --nearest-colour --colours game.proj screen.png screen.proj");
    ASSERT_EQ(inDir.exitCode, 0) << inDir.output;
    ConvertSources sources = sourcesOf(FileKindId::Png, screenPicture);
    sources.inputName = "screen.png";
    // The function path reads the same colours file the command line names.
    int reads = 0;
    sources.readColours = handing(project, reads);
    ConvertRequest request = named("screen.proj");
    request.slot = 4;
    request.nearestColour = true;
    Bytes result;
    ScreenImportReport report;
    EXPECT_EQ(said(convertScreen(request, sources, result, report)), "");
    EXPECT_EQ(result, readBytes(dir / "screen.proj"));
    // The command line prints a summary built from the report's counts; the function's report must
    // give the same numbers.
    const std::string line = "screen.png: " + std::to_string(report.distinctCells) + " distinct cells, " +
                             std::to_string(report.codesUsed) + " codes used, 0 cells changed";
    EXPECT_NE(inDir.output.find(line), std::string::npos) << inDir.output;
}

TEST(Conversion, AScreensRowFontsTravelWithItAndAGivenFontDrawsEveryRow) {
    TempDir dir;
    Workspace ws = testing::startedWorkspace();
    for (int i = 0; i < 1024; ++i) ws.fontBuffer[i] = static_cast<std::uint8_t>(i * 7 + 1);
    unpackFont(ws, 3);
    // Codes 10 * y + x fill the top-left 4 x 4 cells, so each code tells its place: the cell at x
    // 2, y 3 holds 32.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) ws.view[x][y] = 10 * y + x;
    // Rows 1 and 2 choose their own font slots, which the screen file carries with it.
    ws.view.setRowFont(1, 3);
    ws.view.setRowFont(2, 5);
    const Bytes view = viewFileBytes(ws);
    ASSERT_EQ(view.size(), 9604u + 44u);
    const Bytes project = projectFileBytes(ws);
    Bytes font(FontFileSize);
    for (std::size_t i = 0; i < font.size(); ++i) font[i] = static_cast<std::uint8_t>(i ^ 0x3C);
    writeBytes(dir / "rows.ved", view);
    writeBytes(dir / "rows.proj", project);
    writeBytes(dir / "font.fnt", font);

    // The font given draws every row of the region, those that chose a slot too.
    Bytes withFont;
    // Each cell's 8 bytes come from offset 8 * code of the given font, row by row: code 12 at x 2,
    // y 1 takes bytes 96 to 103.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) withFont.insert(withFont.end(), font.begin() + 8 * (10 * y + x), font.begin() + 8 * (10 * y + x) + 8);
    // A project's rows are drawn with its own fonts: row 1 from slot 3, row 2 from blank slot 5.
    Bytes fromProject;
    for (int y = 0; y < 4; ++y) {
        // Row 1 takes slot 3, row 2 slot 5, and every other row slot 1.
        const PackedFont rowFont = packedFont(ws, y == 1 ? 3 : y == 2 ? 5 : 1);
        for (int x = 0; x < 4; ++x)
            fromProject.insert(fromProject.end(), rowFont.begin() + 8 * (10 * y + x), rowFont.begin() + 8 * (10 * y + x) + 8);
    }
    const struct {
        const char* args;
        Bytes expected;
    } cases[] = {
        {"--font font.fnt -f bin --region 0,0,4,4 rows.ved", withFont},
        {"-f bin --region 0,0,4,4 rows.proj", fromProject},
        {"-f ved rows.ved", view},  // the trailer read and written again
        {"-f ved rows.proj", view},
    };
    // Each case runs the command line and compares out with the bytes built above; ved from the
    // screen and ved from the project both give the screen file back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const auto run = runConverter(dir, std::string(c.args) + " out");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(readBytes(dir / "out"), c.expected);
    }
    {
        // The function path with --font gives the same bytes as the command line.
        ConvertSources sources = sourcesOf(FileKindId::View, view);
        int reads = 0;
        sources.readFont = handing(font, reads);
        ConvertRequest request = to("bin", [](ConvertRequest& r) {
            r.font = true;
            r.region = ExportRegion{0, 0, 4, 4};
        });
        Bytes result;
        EXPECT_EQ(said(convert(request, sources, result)), "");
        EXPECT_EQ(result, withFont);
    }

    // A broken trailer is refused with the file's name and why.
    Bytes cut = view;
    // Cutting the last 3 bytes shortens the row-font data at the end of the screen file.
    cut.resize(cut.size() - 3);
    writeBytes(dir / "cut.ved", cut);
    const auto run = runConverter(dir, "-f bin cut.ved out");
    // The refusal gives a non-zero exit and names the file and how many rows of row fonts it
    // found.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("cut.ved"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("its row fonts (ROWF) end after 37 of 40 rows"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace pw
