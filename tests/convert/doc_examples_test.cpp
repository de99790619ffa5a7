// Every example of pixelwick-convert's documentation runs and does what its
// text says: the command lines are read out of `--help`, the README and the
// man page, so a new example is checked without being added here.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "assets/default_atari_font.h"
#include "formats/color_file.h"
#include "formats/project_file.h"
#include "formats/view_file.h"
#include "imports/screen_import.h"
#include "model/packed_font.h"
#include "render/render_test_util.h"
#include "support/atari_text.h"
#include "support/atari_xex.h"
#include "support/run_tool.h"
#include "support/screen_fonts.h"
#include "support/temp_dir.h"
#include "usage/font_usage.h"
#include "view_editor/view_render.h"

namespace pw {
namespace {

using testing::quoted;
using testing::readBytes;
using testing::runTool;
using testing::TempDir;
using testing::writeBytes;

const std::string Source = PIXELWICK_SOURCE_DIR;
const std::string Tools = std::filesystem::path(PIXELWICK_CONVERT).parent_path().string();

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(" \t"));
    s.erase(s.find_last_not_of(" \t") + 1);
    return s;
}

bool runsConverter(const std::string& line) { return line.find("pixelwick-convert ") != std::string::npos; }

// `--help`: the indented lines under "Examples:".
std::vector<std::string> helpExamples() {
    std::vector<std::string> out;
    bool inExamples = false;
    for (const std::string& line : lines(runTool(quoted(PIXELWICK_CONVERT) + " --help").output)) {
        if (line == "Examples:") inExamples = true;
        else if (inExamples && line.rfind("  ", 0) != 0) inExamples = false;
        else if (inExamples && runsConverter(line)) out.push_back(trimmed(line));
    }
    return out;
}

// A Markdown file: the shell lines of the fenced blocks that run the converter.
std::vector<std::string> markdownExamples(const std::string& file) {
    std::vector<std::string> out;
    bool inShell = false;
    for (const std::string& line : lines(readText(Source + "/" + file))) {
        if (line.rfind("```", 0) == 0) inShell = line == "```sh";
        else if (inShell && runsConverter(line) && line[0] != '#') out.push_back(trimmed(line));
    }
    return out;
}

// The makefile block of a Markdown file, as it stands.
std::string makefileOf(const std::string& file) {
    const std::string text = readText(Source + "/" + file);
    const std::size_t start = text.find("```make\n");
    if (start == std::string::npos) return {};
    const std::size_t end = text.find("```", start + 8);
    return text.substr(start + 8, end - start - 8);
}

// The man page: the lines of its EXAMPLES section between .nf and .fi, as man shows them.
std::vector<std::string> manExamples() {
    std::vector<std::string> out;
    bool inSection = false, inBlock = false;
    for (std::string line : lines(readText(Source + "/docs/pixelwick-convert.1"))) {
        if (line.rfind(".SH", 0) == 0) inSection = line == ".SH EXAMPLES";
        else if (inSection && line == ".nf") inBlock = true;
        else if (line == ".fi") inBlock = false;
        else if (inSection && inBlock) {
            std::string shown;
            for (std::size_t i = 0; i < line.size(); ++i)
                if (!(line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '-')) shown += line[i];
            if (runsConverter(shown)) out.push_back(shown);
        }
    }
    return out;
}

// The fixtures' title screen: 40 x 24 cells of a map in the built-in font, one-colour at scale 2.
RgbImage titlePicture(const ScreenMap& map) {
    const PackedFont font = DefaultAtariFont;
    return screenImage(font, map, 40, 24, ColorRegisters{}, false, 2);
}

// The folder every example runs in: the files the examples name.
void writeFixtures(const TempDir& dir) {
    Workspace ws = testing::startedWorkspace();
    for (int slot = 2; slot <= SlotCount; ++slot) ws.slot(slot).glyphs = ws.slot(1).glyphs;
    for (int x = 0; x < ViewWidth; ++x)
        for (int y = 0; y < ViewHeight; ++y) ws.view[x][y] = (x + y) % GlyphCount;
    ws.colors.reg[ColorPf0].display = DisplayColor::fromRgb(200, 30, 30);
    writeBytes(dir / "font.fnt", Bytes(DefaultAtariFont.begin(), DefaultAtariFont.end()));
    writeBytes(dir / "game.proj", projectFileBytes(ws));
    writeBytes(dir / "game.col", colorFileBytes(ws.colors));
    writeBytes(dir / "title.ved", viewFileBytes(ws));
    // A title screen at twice the size: the project's top-left 40 x 24 cells.
    Bytes title;
    ASSERT_TRUE(encodePng(titlePicture(ws.view), title));
    writeBytes(dir / "title.png", title);
    // A map of more distinct characters than one font holds, and its project of three fonts.
    writeBytes(dir / "map.png", [] {
        Bytes png;
        EXPECT_TRUE(encodePng(testing::threeFontTitle(), png));
        return png;
    }());
    // Pictures as a paint program would have them: the converter's own.
    for (const char* make : {"--scale 2 font.fnt font.png", "--multicolour --colours game.col --scale 2 font.fnt font4.png",
                             "--multicolour --colours game.col --scale 2 font.fnt font4.bmp",
                             "--screen --fonts 3 map.png map.proj"}) {
        ASSERT_EQ(runTool("cd " + quoted(dir.path()) + " && " + quoted(PIXELWICK_CONVERT) + " " + make).exitCode, 0)
            << make;
    }
}

int optionValue(const std::string& example, const std::string& option) {
    const std::size_t at = example.find(option + " ");
    return at == std::string::npos ? -1 : std::stoi(example.substr(at + option.size() + 1));
}

// The word after an option (-f ca65, --format=c), empty when the example has none.
std::string optionWord(const std::string& example, const std::string& pattern) {
    std::smatch m;
    return std::regex_search(example, m, std::regex("(?:^| )(?:" + pattern + ")[ =](\\S+)")) ? m[1].str() : std::string();
}

bool readsScreen(const std::string& example) {
    return example.find(".proj") != std::string::npos || example.find(".ved") != std::string::npos;
}

// X, Y, W, H of the example's --region, else the Atari screen's 0,0,40,24.
std::array<int, 4> regionOf(const std::string& example) {
    std::smatch m;
    if (!std::regex_search(example, m, std::regex("--region[ =](\\d+),(\\d+),(\\d+),(\\d+)"))) return {0, 0, 40, 24};
    return {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

// The font of the fixtures (every font, and every picture of one, is the
// built-in font), or the example's --from/--to range of it.
Bytes fontData(const std::string& example) {
    const int from = optionValue(example, "--from"), to = optionValue(example, "--to");
    const Bytes all(DefaultAtariFont.begin(), DefaultAtariFont.end());
    return from < 0 ? all : Bytes(all.begin() + 8 * from, all.begin() + 8 * (to + 1));
}

bool readsMap(const std::string& example) { return example.find(" map.proj") != std::string::npos; }

// The bytes a toolchain format holds: the screen's codes of the region (every
// cell of the fixtures holds (x + y) % 128, the map's cells the codes its
// picture was drawn with), with rowSlots after them each row's slot when the
// rows use several fonts (the map's bands take slots 1, 2 and 3); else the
// font or its range.
Bytes expectedData(const std::string& example, bool rowSlots = false) {
    if (readsScreen(example)) {
        const auto [x, y, w, h] = regionOf(example);
        const ScreenMap map = testing::threeFontScreen().map;
        Bytes codes;
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column)
                codes.push_back(static_cast<std::uint8_t>(readsMap(example) ? std::max(0, map[column][row])
                                                                             : (column + row) % GlyphCount));
        if (rowSlots && readsMap(example))
            for (int row = y; row < y + h; ++row) codes.push_back(static_cast<std::uint8_t>(1 + row / 8));
        return codes;
    }
    return fontData(example);
}

// The fonts an example's xex holds: the map's three, else the fixtures' one.
std::set<PackedFont> expectedFonts(const std::string& example) {
    if (!readsMap(example)) return {DefaultAtariFont};
    const auto rowFonts = testing::threeFontScreen().rowFonts;
    return {rowFonts[0], rowFonts[8], rowFonts[16]};
}

// The picture a --screen example reads and its scale.
std::string pictureOf(const std::string& example) {
    std::smatch m;
    return std::regex_search(example, m, std::regex(" (\\S+\\.(?:png|bmp)) ")) ? m[1].str() : std::string();
}

std::string inDir(const TempDir& dir, const std::string& command) { return "cd " + quoted(dir.path()) + " && " + command; }

// What the example's text says it makes, checked on the file it names last.
void checkOutput(const TempDir& dir, const std::string& example, const std::string& output) {
    SCOPED_TRACE(example);
    const std::string extension = output.substr(output.find_last_of('.') + 1);
    const std::string format = optionWord(example, "-f|--format");
    const Bytes bytes = readBytes(dir / output);
    ASSERT_FALSE(bytes.empty()) << output;
    const std::string text(bytes.begin(), bytes.end());
    if (extension == "fnt") {
        EXPECT_EQ(bytes, fontData(example));
    } else if (extension == "png") {
        EXPECT_EQ(text.substr(1, 3), "PNG");
    } else if (extension == "bin") {
        // Every cell of the fixtures' screens holds a character: 8 bytes a cell.
        const std::smatch m = [&] {
            std::smatch found;
            std::regex_search(example, found, std::regex("--region[ =](\\d+),(\\d+),(\\d+),(\\d+)"));
            return found;
        }();
        ASSERT_FALSE(m.empty()) << "a bin example names its region";
        EXPECT_EQ(bytes.size(), 8u * std::stoul(m[3]) * std::stoul(m[4]));
    } else if (extension == "col" || extension == "sets" || extension == "ved") {
        EXPECT_EQ(text.substr(0, 4), extension == "col" ? "PXWC" : extension == "sets" ? "LXWS" : "VEDT");
    } else if (extension == "s" && format == "ca65") {
        // Plain ca65 assembles it; ld65 places its segment (RODATA unless --segment names one).
        std::string segment = optionWord(example, "--segment");
        if (segment.empty()) segment = "RODATA";
        const std::string config = "MEMORY { M: file = %O, start = $3000, size = $4000; }\n"
                                   "SEGMENTS { " + segment + ": load = M, type = ro; }\n";
        writeBytes(dir / "check.cfg", Bytes(config.begin(), config.end()));
        const auto built = runTool(inDir(dir, "ca65 -t atari " + quoted(output) + " -o check.o && ld65 -C check.cfg check.o -o check.bin"));
        ASSERT_EQ(built.exitCode, 0) << built.output;
        EXPECT_EQ(readBytes(dir / "check.bin"), expectedData(example, true));
    } else if (extension == "s") {
        EXPECT_EQ(text.rfind("FONT\r\n    .BYTE $0,$0,$0,$0,$0,$0,$0,$0\r\n", 0), 0u);
    } else if (extension == "c") {
        // The host's compiler takes it strictly and a program of it prints the bytes of its arrays in turn.
        const std::regex array("const unsigned char (\\w+)\\[(\\d+)\\]");
        std::string declarations, writes;
        for (auto m = std::sregex_iterator(text.begin(), text.end(), array); m != std::sregex_iterator(); ++m) {
            declarations += "extern const unsigned char " + (*m)[1].str() + "[];\n";
            writes += " && fwrite(" + (*m)[1].str() + ", 1, " + (*m)[2].str() + ", stdout) == " + (*m)[2].str();
        }
        ASSERT_FALSE(declarations.empty()) << text.substr(0, 200);
        const std::string main = "#include <stdio.h>\n" + declarations + "int main(void) { return 1" + writes + " ? 0 : 1; }\n";
        writeBytes(dir / "check_main.c", Bytes(main.begin(), main.end()));
        const auto built = runTool(inDir(dir, "cc -std=c99 -Wall -Wextra -pedantic -Werror check_main.c " + quoted(output) +
                                                  " -o check && ./check > check.bin"));
        ASSERT_EQ(built.exitCode, 0) << built.output;
        EXPECT_EQ(readBytes(dir / "check.bin"), expectedData(example, true));
    } else if (extension == "asm" && format == "mads") {
        const testing::DataText read = testing::readMadsData(text);
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(read.bytes, expectedData(example));
    } else if (extension == "bas" && format == "fastbasic") {
        const testing::DataText read = testing::readFastBasicData(text);
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(read.bytes, expectedData(example));
        EXPECT_EQ(text.find('$') == std::string::npos, example.find("--dec") != std::string::npos);
    } else if (extension == "bas") {
        EXPECT_EQ(text.rfind("10000 REM .oO DATA FONT Oo.\n10010 DATA 0,0,0,0,0,0,0,0\n", 0), 0u) << "LF line ends";
    } else if (format == "codes") {
        EXPECT_EQ(bytes, expectedData(example));
    } else if (extension == "xex") {
        // A DOS load file whose image holds each font on a 1 KB boundary and,
        // from a screen, the region's first row; the set-up is run by the xex tests.
        EXPECT_LE(bytes.size(), 8192u);
        const testing::LoadFile file = testing::readSegments(bytes);
        ASSERT_EQ(file.error, "");
        ASSERT_GE(file.segments.size(), 2u);
        EXPECT_EQ(file.segments[file.segments.size() - 2].start, 0x02E2) << "INITAD";
        EXPECT_EQ(file.segments.back().start, 0x02E0) << "RUNAD";
        const testing::Memory image = testing::loadedImage(file);
        for (const PackedFont& font : expectedFonts(example)) {
            bool fontOn1K = false;
            for (std::size_t at = 0x2000; at < 0xC000; at += 0x400)
                fontOn1K = fontOn1K || std::equal(font.begin(), font.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
            EXPECT_TRUE(fontOn1K);
        }
        if (readsScreen(example)) {
            const Bytes codes = expectedData(example);
            const auto width = static_cast<std::ptrdiff_t>(regionOf(example)[2]);
            EXPECT_NE(std::search(image.begin(), image.end(), codes.begin(), codes.begin() + width), image.end());
        }
    } else if (extension == "tsv") {
        // --stats of a fixture: the table of the slot the example names.
        Workspace ws;
        initStartupWorkspace(ws);
        ASSERT_TRUE(applyProjectFile(ws, readBytes(dir / "game.proj")));
        const int slot = std::max(optionValue(example, "-s"), 1);
        ws.currentSlot = slot;
        EXPECT_EQ(text, usageTable(fontUsage(ws, slot)));
        EXPECT_EQ(text.rfind("code\tmap\tsets\tsame_as\n", 0), 0u);
    } else if (extension == "proj" && example.find("--compact") != std::string::npos) {
        // A compacted project draws its screen as before and holds no duplicate.
        const int slot = std::max(optionValue(example, "-s"), 1);
        Workspace before, after;
        for (Workspace* ws : {&before, &after}) {
            initStartupWorkspace(*ws);
            ws->currentSlot = slot;
        }
        ASSERT_TRUE(applyProjectFile(before, readBytes(dir / "game.proj")));
        ASSERT_TRUE(applyProjectFile(after, bytes));
        PixelImage map1(960, 640), map2(960, 640);
        Surface s1 = map1.surface(), s2 = map2.surface();
        drawViewMap(before, s1);
        drawViewMap(after, s2);
        EXPECT_TRUE(map1.data() == map2.data());
        EXPECT_EQ(fontUsage(after, slot).duplicateCount(), 0);
    } else if (extension == "proj") {
        // A screen read into a project draws the picture again.
        Workspace ws;
        initStartupWorkspace(ws);
        ASSERT_TRUE(applyProjectFile(ws, bytes));
        const Bytes title = readBytes(dir / pictureOf(example));
        RgbImage picture;
        ASSERT_TRUE(decodePng(title.data(), title.size(), picture));
        const int scale = std::max(1, optionValue(example, "--scale"));
        // Each row in the font it chose (a --fonts example may give several), else slot 1's.
        RgbImage again = screenImage(packedFont(ws, 1), ws.view, 40, 24, ws.colors, false, scale);
        const std::size_t rowBytes = static_cast<std::size_t>(again.width) * 8 * static_cast<std::size_t>(scale) * 3;
        for (int y = 0; y < 24; ++y) {
            const RgbImage row = screenImage(packedFont(ws, ws.view.rowSlot(y, 1)), ws.view, 40, 24, ws.colors, false, scale);
            const auto from = static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y));
            std::copy(row.rgb.begin() + from, row.rgb.begin() + from + static_cast<std::ptrdiff_t>(rowBytes),
                      again.rgb.begin() + from);
        }
        EXPECT_TRUE(again.rgb == picture.rgb);
    } else {
        ADD_FAILURE() << "no check for ." << extension;
    }
}

// The output an example names: its last operand, or what it sends its standard output to.
std::string outputOf(const std::string& example) {
    const std::size_t redirect = example.rfind("> ");
    if (redirect != std::string::npos) return trimmed(example.substr(redirect + 2));
    std::istringstream words(example.substr(0, example.find(" <")));
    std::string word, last;
    while (words >> word) last = word;
    return last;
}

TEST(DocExamples, EveryConverterExampleRunsAndMakesWhatItSays) {
    const struct {
        const char* where;
        std::vector<std::string> examples;
    } sources[] = {{"--help", helpExamples()},
                   {"README.md", markdownExamples("README.md")},
                   {"the user guide", markdownExamples("docs/user-guide.md")},
                   {"the man page", manExamples()}};
    for (const auto& source : sources) {
        EXPECT_GE(source.examples.size(), 3u) << source.where << " lost its examples";
        for (const std::string& example : source.examples) {
            SCOPED_TRACE(std::string(source.where) + ": " + example);
            TempDir dir;
            writeFixtures(dir);
            const auto run = runTool("cd " + quoted(dir.path()) + " && PATH=" + quoted(Tools) + ":\"$PATH\" && " + example);
            ASSERT_EQ(run.exitCode, 0) << run.output;
            // --compact says what it changed; everything else is silent.
            if (example.find("--compact") != std::string::npos)
                EXPECT_TRUE(std::regex_match(run.output, std::regex("pixelwick-convert: \\d+ codes merged, \\d+ map "
                                                                    "cells and \\d+ set cells rewritten\n")))
                    << run.output;
            else
                EXPECT_EQ(run.output, "");
            checkOutput(dir, example, outputOf(example));
        }
    }
}

TEST(DocExamples, TheMakefileRulesGiveWhatCa65Assembles) {
    for (const char* file : {"README.md", "docs/user-guide.md"}) {
        SCOPED_TRACE(file);
        const std::string rules = makefileOf(file);
        ASSERT_NE(rules.find("pixelwick-convert"), std::string::npos);
        TempDir dir;
        writeFixtures(dir);
        writeBytes(dir / "Makefile", Bytes(rules.begin(), rules.end()));
        const auto made = runTool("cd " + quoted(dir.path()) + " && PATH=" + quoted(Tools) + ":\"$PATH\" make font.o");
        ASSERT_EQ(made.exitCode, 0) << made.output;
        const auto linked = runTool("cd " + quoted(dir.path()) + " && ld65 -t none font.o -o font.bin");
        ASSERT_EQ(linked.exitCode, 0) << linked.output;
        EXPECT_EQ(readBytes(dir / "font.bin"), Bytes(DefaultAtariFont.begin(), DefaultAtariFont.end()));
    }
}

// The text of the README's fenced blocks of the language, in their order.
std::vector<std::string> readmeBlocks(const std::string& language) {
    std::vector<std::string> out;
    const std::string text = readText(Source + "/README.md");
    const std::string fence = "```" + language + "\n";
    for (std::size_t at = text.find(fence); at != std::string::npos; at = text.find(fence, at + 1)) {
        const std::size_t end = text.find("```", at + fence.size());
        out.push_back(text.substr(at + fence.size(), end - at - fence.size()));
    }
    return out;
}

// The README's recipe as it stands: its ld65 lines added to cc65's atari.cfg
// after RODATA, its C program, its ca65 and cl65 command lines; the font's
// label lands on a 1 KB boundary and the program loads the font there.
TEST(DocExamples, TheReadmeLinkerRecipePutsTheFontOnA1KBoundary) {
    const std::vector<std::string> config = readmeBlocks("ld65"), program = readmeBlocks("c");
    ASSERT_EQ(config.size(), 1u);
    ASSERT_EQ(program.size(), 1u);
    EXPECT_NE(program[0].find("extern const unsigned char font[];"), std::string::npos);
    EXPECT_NE(program[0].find("0x2F4"), std::string::npos) << "CHBAS";
    std::vector<std::string> commands;
    for (const std::string& line : markdownExamples("README.md"))
        if (line.rfind("pixelwick-convert -f ca65 ", 0) == 0) commands.push_back(line);
    for (const std::string& block : readmeBlocks("sh"))
        for (const std::string& line : lines(block))
            if (line.rfind("cl65 ", 0) == 0) commands.push_back(line);
    ASSERT_EQ(commands.size(), 2u) << "the ca65 line and the cl65 line";

    TempDir dir;
    writeFixtures(dir);
    const auto target = runTool("cl65 --print-target-path");
    ASSERT_EQ(target.exitCode, 0) << target.output;
    std::string atariCfg = readText(trimmed(target.output.substr(0, target.output.find('\n'))) + "/../cfg/atari.cfg");
    const std::size_t rodata = atariCfg.find("\n    RODATA:");
    ASSERT_NE(rodata, std::string::npos) << "cc65's atari.cfg";
    atariCfg.insert(atariCfg.find('\n', rodata + 1) + 1, config[0]);
    writeBytes(dir / "game.cfg", Bytes(atariCfg.begin(), atariCfg.end()));
    writeBytes(dir / "main.c", Bytes(program[0].begin(), program[0].end()));
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const auto run = runTool("cd " + quoted(dir.path()) + " && PATH=" + quoted(Tools) + ":\"$PATH\" && " + command);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output, "") << "no warning";
    }

    // ld65's map: the exports list names font's C name and its address.
    std::smatch m;
    const std::string cl65 = commands[1];
    ASSERT_TRUE(std::regex_search(cl65, m, std::regex(" -m (\\S+)")));
    const std::string map = readText(dir / m[1].str());
    ASSERT_TRUE(std::regex_search(map, m, std::regex("(?:^|\\s)_font\\s+([0-9A-F]{6})\\s"))) << map;
    const int address = std::stoi(m[1].str(), nullptr, 16);
    EXPECT_EQ(address % 0x400, 0) << std::hex << address;

    // The program as DOS loads it holds the font there.
    ASSERT_TRUE(std::regex_search(cl65, m, std::regex(" -o (\\S+)")));
    const testing::LoadFile file = testing::readSegments(readBytes(dir / m[1].str()));
    ASSERT_EQ(file.error, "");
    const testing::Memory image = testing::loadedImage(file);
    EXPECT_TRUE(std::equal(DefaultAtariFont.begin(), DefaultAtariFont.end(), image.begin() + address));
}

TEST(DocExamples, HelpFitsEightyColumns) {
    for (const std::string& line : lines(runTool(quoted(PIXELWICK_CONVERT) + " --help").output))
        EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
}  // namespace pw
