// pixelwick-convert's outputs for today's Atari toolchains, checked by the
// tools that read them: ca65 and C text linked into a C program that cc65's
// simulator runs and that prints the bytes back, the same built for the Atari
// and by the host's compiler; MADS and FastBasic text read by strict readers
// written from those tools' manuals; the Atari program run by the loader of
// the xex tests in the simulator.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

#include "assets/atari_palette_colors.h"
#include "assets/default_atari_font.h"
#include "formats/bmp_codec.h"
#include "formats/color_file.h"
#include "formats/project_file.h"
#include "formats/text_export.h"
#include "formats/view_file.h"
#include "model/packed_font.h"
#include "render/render_test_util.h"
#include "support/atari_text.h"
#include "support/atari_xex.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

using testing::quoted;
using testing::readBytes;
using testing::runTool;
using testing::TempDir;
using testing::writeBytes;

constexpr int Sdlstl = 0x0230, Color0 = 0x02C4, Chbas = 0x02F4;

// LUM, BAK, PF0, PF1, PF2, PF3 of the project and of the colour file: every
// value different, so a swap shows.
constexpr std::array<int, ColorCount> ProjectColours = {0x0E, 0x94, 0x28, 0xCA, 0x46, 0x8C};
constexpr std::array<int, ColorCount> FileColours = {0x0A, 0x72, 0x36, 0xB8, 0x5C, 0xE4};

Bytes patternFont(unsigned seed) {
    std::mt19937 random(seed);
    Bytes font(1024);
    for (auto& b : font) b = static_cast<std::uint8_t>(random() & 0xFF);
    return font;
}

// The inputs every case reads, and what they hold.
struct Fixtures {
    Bytes font = patternFont(1);            // font.fnt
    Bytes slotFonts[3] = {{}, patternFont(11), patternFont(12)};  // slots 1 and 2 of game.proj
    int cells[ViewWidth][ViewHeight] = {};  // the screen of game.proj and title.ved
    Bytes startupColours;                   // the editor's start-up colours, LUM..PF3

    explicit Fixtures(const TempDir& dir) {
        Workspace ws = testing::startedWorkspace();
        for (int slot = 1; slot <= 2; ++slot) {
            std::copy(slotFonts[slot].begin(), slotFonts[slot].end(), ws.fontBuffer.begin());
            unpackFont(ws, slot);
        }
        // Empty cells (-1) and every code 0..127 somewhere.
        for (int x = 0; x < ViewWidth; ++x)
            for (int y = 0; y < ViewHeight; ++y) ws.view[x][y] = cells[x][y] = (x * 7 + y * 13) % 129 - 1;
        for (int reg = ColorLum; reg <= ColorPf3; ++reg) startupColours.push_back(static_cast<std::uint8_t>(ws.colors.reg[reg].value));
        for (int reg = ColorLum; reg <= ColorPf3; ++reg) ws.colors.reg[reg].value = ProjectColours[reg - 1];
        writeBytes(dir / "game.proj", projectFileBytes(ws));
        writeBytes(dir / "title.ved", viewFileBytes(ws));
        for (int reg = ColorLum; reg <= ColorPf3; ++reg) ws.colors.reg[reg].value = FileColours[reg - 1];
        writeBytes(dir / "other.col", colorFileBytes(ws.colors));
        writeBytes(dir / "font.fnt", font);
    }

    // A region's codes, row by row, an empty cell 0.
    Bytes codes(int x, int y, int w, int h) const {
        Bytes out;
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column) out.push_back(static_cast<std::uint8_t>(std::max(cells[column][row], 0)));
        return out;
    }
    Bytes range(int from, int to) const { return Bytes(font.begin() + 8 * from, font.begin() + 8 * (to + 1)); }
};

testing::ToolRun convertIn(const TempDir& dir, const std::string& args) {
    return runTool("cd " + quoted(dir.path()) + " && " + quoted(PIXELWICK_CONVERT) + " " + args);
}

std::string textOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A C program that declares the data as a C program using a font does and
// writes its bytes to standard output.
std::string printingProgram(const std::string& name, std::size_t count) {
    return "#include <unistd.h>\n"
           "extern const unsigned char " + name + "[];\n"
           "int main(void) {\n"
           "    return write(1, " + name + ", " + std::to_string(count) + ") == " + std::to_string(count) + " ? 0 : 1;\n"
           "}\n";
}

struct Built {
    bool ok = false;
    std::string log;  // the commands and what they printed
    Bytes bytes;      // what sim65 printed, or the .xex
};

// Links source (ca65 or C text in dir) with the printing program for the
// simulator and runs it; the bytes it printed.
Built printedBySimulator(const TempDir& dir, const std::string& source, const std::string& name, std::size_t count) {
    Built b;
    const std::string stem = source.substr(0, source.find('.'));
    const std::string program = "print_" + stem + ".c";
    const std::string text = printingProgram(name, count);
    writeBytes(dir / program, Bytes(text.begin(), text.end()));
    const std::string link = "cl65 -t sim6502 -o " + quoted("print_" + stem + ".prg") + " " + quoted(program) + " " + quoted(source);
    const auto linked = runTool("cd " + quoted(dir.path()) + " && " + link);
    b.log = "$ " + link + "\n" + linked.output;
    if (linked.exitCode != 0) return b;
    const std::string run = "sim65 " + quoted("print_" + stem + ".prg") + " > " + quoted(stem + ".printed");
    const auto ran = runTool("cd " + quoted(dir.path()) + " && " + run);
    b.log += "$ " + run + " (exit " + std::to_string(ran.exitCode) + ")\n" + ran.output;
    b.ok = ran.exitCode == 0;
    b.bytes = readBytes(dir / (stem + ".printed"));
    return b;
}

// The same program built for the Atari: an .xex that holds the data.
Built builtForAtari(const TempDir& dir, const std::string& source, const std::string& name, std::size_t count) {
    Built b;
    const std::string stem = source.substr(0, source.find('.'));
    const std::string program = "atari_" + stem + ".c";
    const std::string text = printingProgram(name, count);
    writeBytes(dir / program, Bytes(text.begin(), text.end()));
    const std::string link = "cl65 -t atari -o " + quoted(stem + ".xex") + " " + quoted(program) + " " + quoted(source);
    const auto linked = runTool("cd " + quoted(dir.path()) + " && " + link);
    b.log = "$ " + link + "\n" + linked.output;
    b.ok = linked.exitCode == 0;
    b.bytes = readBytes(dir / (stem + ".xex"));
    return b;
}

bool contains(const Bytes& haystack, const Bytes& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// How many values each data line of ca65 or C text holds.
std::vector<int> valuesPerLine(const std::string& text, const std::string& prefix) {
    std::vector<int> out;
    for (const std::string& line : linesOf(text))
        if (line.rfind(prefix, 0) == 0) out.push_back(static_cast<int>(std::count(line.begin(), line.end(), ',')) + (line.back() == ',' ? 0 : 1));
    return out;
}

// ---- ca65 and C ---------------------------------------------------------------

struct Input {
    const char* what;
    std::string args;  // the input and its options
    Bytes expected;
    std::vector<int> rows;  // the values of each data line of a screen; empty for a font
};

std::vector<Input> inputs(const Fixtures& f) {
    return {
        {"a font", "font.fnt", f.font, {}},
        {"characters 33..58 of a font", "--from 33 --to 58 font.fnt", f.range(33, 58), {}},
        {"a project's screen, the Atari's 40 x 24 by default", "game.proj", f.codes(0, 0, 40, 24), std::vector<int>(24, 40)},
        {"a region of a View Editor screen", "--region 3,2,5,4 title.ved", f.codes(3, 2, 5, 4), std::vector<int>(4, 5)},
    };
}

TEST(ToolchainFormats, Ca65AndCTextLinkIntoACProgramThatPrintsTheBytesBack) {
    TempDir dir;
    const Fixtures f(dir);
    const struct {
        const char* format;
        const char* extension;
        const char* linePrefix;
    } formats[] = {{"ca65", ".s", "    .byte "}, {"c", ".c", "    0x"}};
    int n = 0;
    for (const auto& format : formats)
        for (const Input& in : inputs(f)) {
            SCOPED_TRACE(std::string(format.format) + ", " + in.what);
            const std::string out = "out" + std::to_string(n++) + format.extension;
            const auto run = convertIn(dir, "-f " + std::string(format.format) + " " + in.args + " " + out);
            ASSERT_EQ(run.exitCode, 0) << run.output;
            const std::string text = textOf(readBytes(dir / out));
            EXPECT_EQ(text.find('\r'), std::string::npos) << "LF line ends";
            if (!in.rows.empty()) {
                EXPECT_EQ(valuesPerLine(text, format.linePrefix), in.rows) << "a row of the screen a line";
            }
            const std::string name = out.substr(0, out.find('.'));  // the output's stem is a name already

            const Built printed = printedBySimulator(dir, out, name, in.expected.size());
            ASSERT_TRUE(printed.ok) << printed.log;
            EXPECT_EQ(printed.bytes, in.expected) << printed.log;

            const Built atari = builtForAtari(dir, out, name, in.expected.size());
            ASSERT_TRUE(atari.ok) << atari.log;
            EXPECT_TRUE(contains(atari.bytes, in.expected)) << "the .xex holds the bytes";

            if (std::string(format.format) == "c") {
                const auto host = runTool("cd " + quoted(dir.path()) + " && cc -std=c99 -Wall -Wextra -pedantic -Werror -c " +
                                          quoted(out) + " -o host.o");
                EXPECT_EQ(host.exitCode, 0) << host.output;
                EXPECT_EQ(host.output, "");
            }
        }
}

// The default name is the output's stem made a name the language takes; the
// program that prints the data back declares that name, so a wrong one fails
// to link.
TEST(ToolchainFormats, TheDefaultNameIsTheOutputsStemAsTheToolsTakeIt) {
    TempDir dir;
    const Fixtures f(dir);
    const struct {
        const char* format;
        const char* output;  // - for standard output, written to a file of that name here
        const char* name;
    } cases[] = {
        {"ca65", "dec.s", "dec_data"},        // a 6502 mnemonic
        {"ca65", "my-font.s", "my_font"},
        {"ca65", "8x8.s", "font_8x8"},
        {"ca65", "a.s", "a_data"},             // the accumulator
        {"ca65", "-", "font"},
        {"c", "my-font.c", "my_font"},
        {"c", "8x8.c", "font_8x8"},
        {"c", "int.c", "int_data"},
        {"c", "far.c", "far_data"},            // cc65's own keyword
        {"c", "__LINE__.c", "font__LINE__"},   // C keeps names of two underscores for itself
        {"c", "-", "font"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " to " + c.output);
        const bool toStdout = std::string(c.output) == "-";
        const std::string file = toStdout ? "stdout" + std::to_string(n++) + (std::string(c.format) == "c" ? ".c" : ".s")
                                          : c.output;
        const auto run = convertIn(dir, "-f " + std::string(c.format) + " font.fnt " +
                                            (toStdout ? "- > " + quoted(file) : quoted(file)));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Built printed = printedBySimulator(dir, file, c.name, 1024);
        ASSERT_TRUE(printed.ok) << printed.log;
        EXPECT_EQ(printed.bytes, f.font);
        if (std::string(c.format) == "c") {
            const auto host = runTool("cd " + quoted(dir.path()) + " && cc -std=c99 -Wall -Wextra -pedantic -Werror -c " +
                                      quoted(file) + " -o host.o");
            EXPECT_EQ(host.exitCode, 0) << host.output;
        }
    }
    // MADS and FastBasic take their own words neither.
    for (const auto& [format, output, name] : {std::tuple{"mads", "lda.asm", "lda_data"}, std::tuple{"fastbasic", "print.bas", "print_data"},
                                               std::tuple{"fastbasic", "9lives.bas", "font_9lives"}}) {
        SCOPED_TRACE(output);
        ASSERT_EQ(convertIn(dir, "-f " + std::string(format) + " font.fnt " + output).exitCode, 0);
        const std::string text = textOf(readBytes(dir / output));
        const testing::DataText read = std::string(format) == "mads" ? testing::readMadsData(text) : testing::readFastBasicData(text);
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(read.name, name);
    }
}

TEST(ToolchainFormats, DecimalTextAndTheSegmentAreWhatTheToolsRead) {
    TempDir dir;
    const Fixtures f(dir);
    for (const char* out : {"decimal.s", "decimal.c"}) {
        SCOPED_TRACE(out);
        ASSERT_EQ(convertIn(dir, std::string("--dec --name decimal font.fnt -f ") + (std::string(out).ends_with(".s") ? "ca65 " : "c ") + out).exitCode, 0);
        const std::string text = textOf(readBytes(dir / out));
        EXPECT_EQ(text.find("$"), std::string::npos);
        EXPECT_EQ(text.find("0x"), std::string::npos);
        const Built printed = printedBySimulator(dir, out, "decimal", 1024);
        ASSERT_TRUE(printed.ok) << printed.log;
        EXPECT_EQ(printed.bytes, f.font);
    }

    // A configuration that has the segment and no RODATA: the data links there
    // only if it is in that segment.
    const std::string config = "MEMORY { FONTMEM: file = %O, start = $3000, size = $0400; }\n"
                               "SEGMENTS { FONTDATA: load = FONTMEM, type = ro; }\n";
    writeBytes(dir / "font.cfg", Bytes(config.begin(), config.end()));
    for (const auto& [args, links] : {std::pair{"--segment FONTDATA", true}, std::pair{"", false}}) {
        SCOPED_TRACE(args);
        ASSERT_EQ(convertIn(dir, std::string("-f ca65 ") + args + " font.fnt seg.s").exitCode, 0);
        const std::string build = "ca65 -t atari seg.s -o seg.o && ld65 -C font.cfg -Ln seg.lbl seg.o -o seg.bin";
        const auto built = runTool("cd " + quoted(dir.path()) + " && rm -f seg.bin && " + build);
        EXPECT_EQ(built.exitCode == 0, links) << build << "\n" << built.output;
        if (!links) continue;
        EXPECT_EQ(readBytes(dir / "seg.bin"), f.font);
        EXPECT_NE(textOf(readBytes(dir / "seg.lbl")).find("al 003000 .seg\n"), std::string::npos);
    }
}

// The names at the edges of what each language takes: the converter writes a
// name exactly when the tool takes the text, and refuses one with the rule.
// Where the tool itself refuses a name, the text the converter would have
// written with it is fed to the tool, which must refuse it: the rule is the
// tool's, not a guess. A ca65 label longer than 64 characters assembles, but
// the C program that names it sees only 64 of them and does not link.
TEST(ToolchainFormats, ANameOrSegmentIsWrittenOnlyWhenItsToolTakesIt) {
    TempDir dir;
    const Fixtures f(dir);
    const std::string long64(64, 'L'), long65(65, 'L');
    const struct {
        const char* format;
        const char* option;  // --name or --segment
        std::string value;
        bool written;
        bool toolRefuses;  // the tool refuses the text with this value
    } cases[] = {
        {"ca65", "--segment", "1SEG", false, true},
        {"ca65", "--segment", "0", false, true},
        {"ca65", "--segment", "A B", false, true},
        {"ca65", "--segment", long65, false, false},
        {"ca65", "--segment", "_x", true, false},
        {"ca65", "--segment", "lda", true, false},
        {"ca65", "--segment", long64, true, false},
        {"ca65", "--name", "1x", false, true},
        {"ca65", "--name", "lda", false, true},
        {"ca65", "--name", "A", false, true},
        {"ca65", "--name", long65, false, true},
        {"ca65", "--name", "_x", true, false},
        {"ca65", "--name", "byte", true, false},  // its directives begin with a dot
        {"ca65", "--name", long64, true, false},
        {"c", "--name", "0", false, true},
        {"c", "--name", "int", false, true},
        {"c", "--name", "far", false, true},
        {"c", "--name", "__x", false, false},
        {"c", "--name", long65, false, false},
        {"c", "--name", "_x", true, false},
        {"c", "--name", "A", true, false},
        {"c", "--name", long64, true, false},
        {"mads", "--name", "0", false, true},
        {"mads", "--name", "lda", false, false},
        {"mads", "--name", long65, false, false},
        {"mads", "--name", "_x", true, false},
        {"mads", "--name", long64, true, false},
        {"fastbasic", "--name", "9lives", false, true},
        {"fastbasic", "--name", "print", false, false},
        {"fastbasic", "--name", long65, false, false},
        {"fastbasic", "--name", "_x", true, false},
        {"fastbasic", "--name", long64, true, false},
    };
    const std::string rule = "a letter or _, then letters, digits and _, at most 64 characters";
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.option + " " + c.value);
        const std::string format = c.format;
        const bool segment = std::string(c.option) == "--segment";
        const std::string out = "edge" + std::to_string(n++) + (format == "c" ? ".c" : ".s");
        const auto run = convertIn(dir, "-f " + format + " " + c.option + " " + quoted(c.value) + " font.fnt " + out);
        const std::string label = segment ? "font" : c.value;
        if (c.written) {
            ASSERT_EQ(run.exitCode, 0) << run.output;
            if (format == "mads" || format == "fastbasic") {
                const std::string text = textOf(readBytes(dir / out));
                const testing::DataText read =
                    format == "mads" ? testing::readMadsData(text) : testing::readFastBasicData(text);
                EXPECT_EQ(read.error, "");
                EXPECT_EQ(read.name, c.value);
                EXPECT_EQ(read.bytes, f.font);
            } else if (segment) {
                // Linked by a configuration that has that segment alone.
                const std::string config = "MEMORY { M: file = %O, start = $3000, size = $0400; }\n"
                                           "SEGMENTS { " + c.value + ": load = M, type = ro; }\n";
                writeBytes(dir / "edge.cfg", Bytes(config.begin(), config.end()));
                const auto built = runTool("cd " + quoted(dir.path()) + " && rm -f edge.bin && ca65 " + out +
                                           " -o edge.o && ld65 -C edge.cfg edge.o -o edge.bin");
                EXPECT_EQ(built.exitCode, 0) << built.output;
                EXPECT_EQ(readBytes(dir / "edge.bin"), f.font);
            } else {
                const Built printed = printedBySimulator(dir, out, label, 1024);
                ASSERT_TRUE(printed.ok) << printed.log;
                EXPECT_EQ(printed.bytes, f.font);
            }
            continue;
        }
        EXPECT_EQ(run.exitCode, 2) << run.output;
        const std::string said = segment ? "--segment takes a segment name ca65 accepts (" + rule + "), not '" + c.value + "'"
                                         : "--name " + c.value + " is no name " + format + " takes for a label: ";
        EXPECT_NE(run.output.find("pixelwick-convert: " + said), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(rule), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(dir / out));
        if (!c.toolRefuses) continue;
        // The text as the converter would write it with that value.
        TextOptions options;
        options.name = label;
        if (segment) options.segment = c.value;
        const TextFormat& text = *findTextFormat(format);
        const Bytes refused = textFileBytes(buildText(text, f.font, 8, options), LineEnd::Lf);
        const std::string file = "refused" + std::to_string(n) + (format == "c" ? ".c" : ".s");
        writeBytes(dir / file, refused);
        if (format == "mads" || format == "fastbasic") {
            const std::string written(refused.begin(), refused.end());
            EXPECT_NE((format == "mads" ? testing::readMadsData(written) : testing::readFastBasicData(written)).error, "");
        } else if (format == "c") {
            EXPECT_NE(runTool("cd " + quoted(dir.path()) + " && cc65 -t atari " + file + " -o refused.s").exitCode, 0);
        } else {
            // ca65 refuses the text, or the C program that names the label does not link with it.
            const bool assembles = runTool("cd " + quoted(dir.path()) + " && ca65 " + file + " -o refused.o").exitCode == 0;
            EXPECT_FALSE(assembles && (segment || printedBySimulator(dir, file, label, 1024).ok)) << "the tool took it";
        }
    }
}

// ---- MADS and FastBasic ---------------------------------------------------------

TEST(ToolchainFormats, MadsAndFastBasicTextReadsBackAsTheirManualsDefineIt) {
    TempDir dir;
    const Fixtures f(dir);
    int n = 0;
    for (const char* format : {"mads", "fastbasic"})
        for (const char* dec : {"", "--dec "})
            for (const Input& in : inputs(f)) {
                SCOPED_TRACE(std::string(format) + " " + dec + in.what);
                const std::string out = "data" + std::to_string(n++) + ".txt";
                const auto run = convertIn(dir, "-f " + std::string(format) + " " + dec + in.args + " " + out);
                ASSERT_EQ(run.exitCode, 0) << run.output;
                const std::string text = textOf(readBytes(dir / out));
                const testing::DataText read =
                    std::string(format) == "mads" ? testing::readMadsData(text) : testing::readFastBasicData(text);
                ASSERT_EQ(read.error, "") << text.substr(0, 300);
                EXPECT_EQ(read.name, out.substr(0, out.find('.')));
                EXPECT_EQ(read.bytes, in.expected);
                EXPECT_EQ(read.perLine, in.rows.empty() ? std::vector<int>(in.expected.size() / 8, 8) : in.rows);
                EXPECT_EQ(text.find('$') == std::string::npos, *dec != 0);
            }
}

TEST(ToolchainFormats, TheMadsAndFastBasicReadersAreStrict) {
    using testing::readFastBasicData;
    using testing::readMadsData;
    // What each reader takes, so that the refusals below are refusals of the fault alone.
    EXPECT_EQ(readMadsData("font\n    dta $00,255,$7f\n").bytes, (Bytes{0, 255, 0x7F}));
    EXPECT_EQ(readFastBasicData("DATA f() BYTE = 1,\nDATA BYTE = $FF\n").bytes, (Bytes{1, 255}));
    for (const char* broken : {"", "font\n", "font\n    dta $00", "font\r\n    dta $00\r\n", " font\n    dta $00\n",
                               "1font\n    dta 1\n", "font\ndta $00\n", "font\n    .byte $00\n", "font\n    dta $100\n",
                               "font\n    dta 256\n", "font\n    dta $1G\n", "font\n    dta $00,\n", "font\n    dta $00, $01\n",
                               "font\n    dta $00\nnext\n", "font\n    dta\n"}) {
        EXPECT_NE(readMadsData(broken).error, "") << "MADS took: " << broken;
    }
    for (const char* broken : {"", "DATA f() BYTE = 1", "DATA f() BYTE = 1,\n", "DATA f() BYTE = 1\nDATA BYTE = 2\n",
                               "DATA BYTE = 1\n", "DATA 1f() BYTE = 1\n", "DATA f() WORD = 1\n", "DATA f() BYTE = 256\n",
                               "DATA f() BYTE = $1FF\n", "DATA f() BYTE = 1,,2\n", "DATA f() BYTE = 1,\nDATA g() BYTE = 2\n",
                               "DATA f() BYTE = 0x10\n", "DATA f() BYTE = 1\r\n", "DATA f BYTE = 1\n", "REM\nDATA f() BYTE = 1\n"}) {
        EXPECT_NE(readFastBasicData(broken).error, "") << "FastBasic took: " << broken;
    }
}

// ---- Codes ---------------------------------------------------------------------

TEST(ToolchainFormats, CodesAreTheRegionsCodesRaw) {
    TempDir dir;
    const Fixtures f(dir);
    for (const Input& in : inputs(f)) {
        if (in.rows.empty()) continue;
        SCOPED_TRACE(in.what);
        ASSERT_EQ(convertIn(dir, "-f codes " + in.args + " out.codes").exitCode, 0);
        EXPECT_EQ(readBytes(dir / "out.codes"), in.expected);
    }
}

// ---- The Atari program ---------------------------------------------------------------

class ToolchainXex : public testing::XexLoaderSuite<ToolchainXex> {};

// COLOR0..COLOR4 for LUM, BAK, PF0..PF3.
Bytes shadows(const Bytes& r, bool multicolour) {
    const std::uint8_t lum = r[0], bak = r[1], pf0 = r[2], pf1 = r[3], pf2 = r[4], pf3 = r[5];
    return multicolour ? Bytes{pf0, pf1, pf2, pf3, bak} : Bytes{pf0, lum, bak, pf3, bak};
}

Bytes bytesOf(const std::array<int, ColorCount>& colours) { return Bytes(colours.begin(), colours.end()); }

// 40 x 24 cells with codes of width x height at the top left.
Bytes screenWith(const Bytes& codes, int width, int height) {
    Bytes screen(40 * 24, 0);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            screen[static_cast<std::size_t>(row * 40 + column)] = codes[static_cast<std::size_t>(row * width + column)];
    return screen;
}

TEST_F(ToolchainXex, TheProgramShowsTheScreenInItsFontAndColours) {
    const TempDir& dir = *dir_;
    const Fixtures f(dir);
    Bytes allCodes(128);
    for (std::size_t i = 0; i < allCodes.size(); ++i) allCodes[i] = static_cast<std::uint8_t>(i);
    const struct {
        const char* args;
        Bytes font;
        Bytes screen;
        Bytes colours;
        bool multicolour;
    } cases[] = {
        {"game.proj", f.slotFonts[1], screenWith(f.codes(0, 0, 40, 24), 40, 24), bytesOf(ProjectColours), false},
        {"--slot 2 --multicolour --region 5,3,20,10 game.proj", f.slotFonts[2], screenWith(f.codes(5, 3, 20, 10), 20, 10),
         bytesOf(ProjectColours), true},
        {"--colours other.col game.proj", f.slotFonts[1], screenWith(f.codes(0, 0, 40, 24), 40, 24), bytesOf(FileColours), false},
        {"--font font.fnt --colours other.col --region 20,16,40,24 title.ved", f.font, screenWith(f.codes(20, 16, 40, 24), 40, 24),
         bytesOf(FileColours), false},
        {"title.ved", Bytes(DefaultAtariFont.begin(), DefaultAtariFont.end()), screenWith(f.codes(0, 0, 40, 24), 40, 24), f.startupColours, false},
        {"font.fnt", f.font, screenWith(allCodes, 32, 4), f.startupColours, false},
        {"--multicolour --colors game.proj font.fnt", f.font, screenWith(allCodes, 32, 4), bytesOf(ProjectColours), true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string out = "case" + std::to_string(n++) + ".xex";
        const auto run = convertIn(dir, std::string(c.args) + " " + out);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Bytes file = readBytes(dir / out);
        EXPECT_LE(file.size(), 8192u);
        const testing::LoadFile segments = testing::readSegments(file);
        ASSERT_EQ(segments.error, "");

        const testing::XexRun r = testing::runXexLoader(dir.path(), dir / out);
        EXPECT_EQ(r.tool.exitCode, 126) << r.tool.output;  // the run loop, stopped by the cycle limit
        ASSERT_EQ(r.output.size(), 2u * 0x10000 + 1) << "one init call";
        const testing::Memory after(r.output.begin() + 0x10000, r.output.begin() + 0x20000);

        EXPECT_EQ(Bytes(after.begin() + Color0, after.begin() + Color0 + 5), shadows(c.colours, c.multicolour));
        const int fontAt = after[Chbas] * 256;
        EXPECT_EQ(fontAt % 1024, 0);
        EXPECT_EQ(Bytes(after.begin() + fontAt, after.begin() + fontAt + 1024), c.font);
        const testing::AnticView view = testing::walkDisplayList(after, testing::word(after, Sdlstl));
        EXPECT_EQ(view.error, "");
        EXPECT_EQ(view.modes, std::vector<int>(24, c.multicolour ? 4 : 2));
        EXPECT_EQ(view.codes, c.screen);
    }
}

TEST(ToolchainFormats, RefusalsAreUsageErrors) {
    TempDir dir;
    const Fixtures f(dir);
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--region 0,0,41,24 game.proj out.xex", "xex shows at most 40 x 24 cells"},
        {"--region 0,0,40,25 title.ved out.xex", "xex shows at most 40 x 24 cells"},
        {"--region 0,0,4,4 font.fnt out.xex", "--region belongs to a screen"},
        {"--from 1 --to 2 game.proj out.xex", "--from and --to give a range"},
        {"-f codes font.fnt out.codes", "codes come from a screen"},
        {"-f ca65 --name dec font.fnt out.s", "--name dec is no name ca65 takes"},
        {"-f c --name 1x font.fnt out.c", "--name 1x is no name c takes"},
        {"-f c --name far font.fnt out.c", "--name far is no name c takes"},
        {"-f c --segment FONT font.fnt out.c", "--segment belongs to ca65"},
        {"-f ca65 --segment 'A B' font.fnt out.s", "--segment takes a segment name"},
        {"--dec font.fnt out.fnt", "--name, --dec and --segment belong to"},
        {"-f ca65 --from 1 --to 2 game.proj out.s", "--from and --to give a range of a font, not of a screen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const auto run = convertIn(dir, c.args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"font.fnt", "game.proj", "other.col", "title.ved"}));
    }
}

// A four-colour picture drawn in the editor's start-up colours becomes a
// project whose program shows its four colours: the start-up registers draw
// PF0 and PF1 differently but give both the same Atari byte, so the project
// takes for each register the Atari byte whose palette colour is nearest the
// colour the picture was read with. A colours file gives its own bytes.
TEST_F(ToolchainXex, AFourColourPictureShowsItsFourColoursOnTheAtari) {
    const TempDir& dir = *dir_;
    const Fixtures f(dir);
    const ColorRegisters startup;
    // Two cells whose pairs are BAK, PF0, PF1, PF2 in two orders.
    const int order[2][4] = {{ColorBak, ColorPf0, ColorPf1, ColorPf2}, {ColorPf2, ColorPf1, ColorPf0, ColorBak}};
    RgbImage picture{16, 8, std::vector<std::uint8_t>(16 * 8 * 3)};
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 8; ++y) {
            const DisplayColor c = startup.display(order[x / 8][(x % 8) / 2]);
            picture.setPixel(x, y, Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                                       static_cast<std::uint8_t>(c.blue())});
        }
    writeBytes(dir / "four.bmp", encodeBmp(picture));

    const auto distance = [](Rgb a, DisplayColor b) {
        const int dr = a.r - b.red(), dg = a.g - b.green(), db = a.b - b.blue();
        return dr * dr + dg * dg + db * db;
    };
    for (const std::string colours : {"", "--colours other.col "}) {
        SCOPED_TRACE(colours);
        const auto imported = convertIn(dir, "--screen --multicolour " + colours + "four.bmp four.proj");
        ASSERT_EQ(imported.exitCode, 0) << imported.output;
        Workspace project;
        initStartupWorkspace(project);
        ASSERT_TRUE(applyProjectFile(project, readBytes(dir / "four.proj")));
        Bytes values;
        for (int reg = ColorLum; reg <= ColorPf3; ++reg) {
            const ColorRegister r = project.colors.reg[reg];
            values.push_back(static_cast<std::uint8_t>(r.value));
            EXPECT_EQ(r.display, startup.display(reg)) << "the colours the picture was read with, register " << reg;
            if (!colours.empty()) continue;
            // No palette colour nearer than the one of the stored byte.
            ASSERT_EQ(r.value % 2, 0);
            const Rgb own = AtariPaletteColors[r.value / 16][r.value % 16 / 2];
            for (const auto& hue : AtariPaletteColors)
                for (const Rgb& other : hue) EXPECT_GE(distance(other, r.display), distance(own, r.display)) << reg;
        }
        if (!colours.empty()) {
            EXPECT_EQ(values, bytesOf(FileColours));
        }

        ASSERT_EQ(convertIn(dir, "--multicolour four.proj four.xex").exitCode, 0);
        const testing::XexRun r = testing::runXexLoader(dir.path(), dir / "four.xex");
        ASSERT_EQ(r.output.size(), 2u * 0x10000 + 1) << r.tool.output;
        const testing::Memory after(r.output.begin() + 0x10000, r.output.begin() + 0x20000);
        const Bytes shown(after.begin() + Color0, after.begin() + Color0 + 5);
        EXPECT_EQ(shown, shadows(values, true));
        // Pairs 01, 10 and 11 and the background in four different colours.
        EXPECT_EQ(std::set<std::uint8_t>({shown[0], shown[1], shown[2], shown[4]}).size(), 4u);
    }
}

}  // namespace
}  // namespace pw
