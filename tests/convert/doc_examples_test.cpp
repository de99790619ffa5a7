// Every example of pixelwick-convert's documentation runs and does what its
// text says: the command lines are read out of `--help`, the README and the
// man page, so a new example is checked without being added here.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "assets/default_atari_font.h"
#include "formats/color_file.h"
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
    // Pictures as a paint program would have them: the converter's own.
    for (const char* make : {"--scale 2 font.fnt font.png", "--multicolour --colours game.col --scale 2 font.fnt font4.png",
                             "--multicolour --colours game.col --scale 2 font.fnt font4.bmp"}) {
        ASSERT_EQ(runTool("cd " + quoted(dir.path()) + " && " + quoted(PIXELWICK_CONVERT) + " " + make).exitCode, 0)
            << make;
    }
}

int optionValue(const std::string& example, const std::string& option) {
    const std::size_t at = example.find(option + " ");
    return at == std::string::npos ? -1 : std::stoi(example.substr(at + option.size() + 1));
}

// What the example's text says it makes, checked on the file it names last.
void checkOutput(const TempDir& dir, const std::string& example, const std::string& output) {
    SCOPED_TRACE(example);
    const std::string extension = output.substr(output.find_last_of('.') + 1);
    const Bytes bytes = readBytes(dir / output);
    ASSERT_FALSE(bytes.empty()) << output;
    const std::string text(bytes.begin(), bytes.end());
    if (extension == "fnt") {
        // Every font of the fixtures, and every picture of one, is the built-in font.
        const int from = optionValue(example, "--from"), to = optionValue(example, "--to");
        const Bytes all(DefaultAtariFont.begin(), DefaultAtariFont.end());
        EXPECT_EQ(bytes, from < 0 ? all : Bytes(all.begin() + 8 * from, all.begin() + 8 * (to + 1)));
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
    } else if (extension == "s") {
        EXPECT_EQ(text.rfind("FONT\r\n    .BYTE $0,$0,$0,$0,$0,$0,$0,$0\r\n", 0), 0u);
    } else if (extension == "bas") {
        EXPECT_EQ(text.rfind("10000 REM .oO DATA FONT Oo.\n10010 DATA 0,0,0,0,0,0,0,0\n", 0), 0u) << "LF line ends";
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

TEST(DocExamples, HelpFitsEightyColumns) {
    for (const std::string& line : lines(runTool(quoted(PIXELWICK_CONVERT) + " --help").output))
        EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
}  // namespace pw
