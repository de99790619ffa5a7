// The source-text exports: their lines against the worked examples, and the
// saved files read back by the real tools of each language (ca65 and ld65,
// Free Pascal) or, where no tool is packaged, by a strict parser.
#include "formats/text_export.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <sstream>

#include "assets/default_atari_font.h"
#include "formats/font_file.h"
#include "render/render_test_util.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

using testing::quoted;
using testing::runTool;
using testing::startedWorkspace;
using testing::TempDir;

// The default font as a byte array, the bytes every export must reproduce.
const Bytes DefaultFontBytes(DefaultAtariFont.begin(), DefaultAtariFont.end());

// A font whose 1024 bytes take every value 0..255, four times over.
Bytes everyValueFont() {
    Bytes b(1024);
    // For i = 256k + j the value is (97j + k) mod 256. Since 97 is odd, j alone runs through all
    // 256 values in each block, and k shifts each block so no two blocks line up.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>((i * 97 + i / 256) & 0xFF);
    return b;
}

std::vector<std::string> exportOf(const Bytes& font, int format) {
    Workspace ws = startedWorkspace();
    // The font must load for its export to mean anything.
    EXPECT_TRUE(applyFontFile(ws, font));
    return buildExportText(ws, format);
}

TEST(TextExport, EachFormatOpensAndClosesAsTheWorkedExamplesShow) {
    Workspace ws = startedWorkspace();
    const struct {
        int format;
        std::size_t count;
        std::vector<std::string> first;
        std::vector<std::string> last;
    } cases[] = {
        {0, 129, {"FONT", "    .BYTE 0,0,0,0,0,0,0,0", "    .BYTE 0,24,24,24,24,0,24,0"},
         {"    .BYTE 16,24,28,30,28,24,16,0"}},
        {1, 129, {"FONT", "    .BYTE $0,$0,$0,$0,$0,$0,$0,$0", "    .BYTE $0,$18,$18,$18,$18,$0,$18,$0"},
         {"    .BYTE $10,$18,$1C,$1E,$1C,$18,$10,$0"}},
        {2, 131, {"PROC font()=[", "0 0 0 0 0 0 0 0", "0 24 24 24 24 0 24 0"}, {"16 24 28 30 28 24 16 0", "]", "MODULE"}},
        {3, 131, {"PROC font()=[", "$0 $0 $0 $0 $0 $0 $0 $0", "$0 $18 $18 $18 $18 $0 $18 $0"},
         {"$10 $18 $1C $1E $1C $18 $10 $0", "]", "MODULE"}},
        {4, 129, {"10000 REM .oO DATA FONT Oo.", "10010 DATA 0,0,0,0,0,0,0,0", "10020 DATA 0,24,24,24,24,0,24,0"},
         {"11280 DATA 16,24,28,30,28,24,16,0"}},
        {5, 130, {"pxw_font: array [0..1023] of byte = (", "\t$0, $0, $0, $0, $0, $0, $0, $0,"},
         {"\t$10, $18, $1C, $1E, $1C, $18, $10, $0", ");"}},
    };
    // Each format has 128 data lines plus its frame: one header line for assembler and BASIC,
    // header, "]" and "MODULE" for Action!, and header and ");" for MadPascal.
    for (const auto& c : cases) {
        SCOPED_TRACE("format " + std::to_string(c.format));
        const std::vector<std::string> lines = buildExportText(ws, c.format);
        ASSERT_EQ(lines.size(), c.count);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + c.first.size()), c.first);
        EXPECT_EQ(std::vector<std::string>(lines.end() - c.last.size(), lines.end()), c.last);
        // No line may be empty or end in a blank.
        for (const std::string& line : lines) {
            EXPECT_FALSE(line.empty());
            EXPECT_NE(line.back(), ' ') << line;
        }
    }
    // A format number past the editor's six gives no lines.
    EXPECT_TRUE(buildExportText(ws, 6).empty());
}

TEST(TextExport, TheFormatTableNamesEachFormatForTheDialogAndTheConverter) {
    std::vector<std::string> items, keys;
    for (const TextFormat& f : dialogTextFormats()) items.push_back(f.listItem);
    for (const TextFormat& f : textFormats()) {
        keys.push_back(f.key);
        // findTextFormat returns the table entry itself, so its address matches.
        EXPECT_EQ(findTextFormat(f.key), &f);
        // The editor's own formats are CR LF text in its dialog, the converter's LF text beside it.
        EXPECT_EQ(f.listItem == nullptr, f.lineEnd == LineEnd::Lf) << f.key;
    }
    EXPECT_EQ(items, (std::vector<std::string>{"Assembler: Byte in decimal", "Assembler: Byte in hexadecimal",
                                               "Action!: Byte in decimal", "Action!: Byte in hexadecimal",
                                               "Atari Basic", "MadPascal: Array byte in hexadecimal"}));
    EXPECT_EQ(keys, (std::vector<std::string>{"asm-dec", "asm-hex", "action-dec", "action-hex", "basic", "madpascal",
                                              "ca65", "c", "mads", "fastbasic"}));
    // Keys are matched exactly, so upper case finds nothing.
    EXPECT_EQ(findTextFormat("ASM-HEX"), nullptr);
    EXPECT_EQ(findTextFormat(""), nullptr);
}

TEST(TextExport, FullRowsAndTheMadPascalCommas) {
    Bytes font(1024, 0);
    // Character 1 is all 0xFF, the widest a data line gets in each form.
    std::fill(font.begin() + 8, font.begin() + 16, 0xFF);
    EXPECT_EQ(exportOf(font, 1)[2], "    .BYTE $FF,$FF,$FF,$FF,$FF,$FF,$FF,$FF");
    EXPECT_EQ(exportOf(font, 2)[2], "255 255 255 255 255 255 255 255");
    const auto pascal = exportOf(font, 5);
    // Every MadPascal data line but the last ends in a comma; the last is followed by ");" alone.
    for (std::size_t i = 1; i < 128; ++i) EXPECT_EQ(pascal[i].back(), ',') << i;
    EXPECT_EQ(pascal[128], "\t$0, $0, $0, $0, $0, $0, $0, $0");
}

TEST(TextExport, TheFileIsUtf8LinesEachEndedByCrLf) {
    // An empty last line still gets its CR LF, and no lines give no bytes at all.
    const Bytes bytes = textFileBytes({"FONT", "    .BYTE 1", "\xC3\xA9t\xC3\xA9", ""});
    const std::string expected = "FONT\r\n    .BYTE 1\r\n\xC3\xA9t\xC3\xA9\r\n\r\n";
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    EXPECT_TRUE(textFileBytes({}).empty());
}

// The saved file of a format, in a temporary folder.
std::string saveExport(const TempDir& dir, const std::string& name, const Bytes& font, int format) {
    const std::string path = dir / name;
    testing::writeBytes(path, textFileBytes(exportOf(font, format)));
    return path;
}

TEST(TextExportTools, BothAssemblerFormatsAssembleToTheFontsBytes) {
    for (const Bytes& font : {DefaultFontBytes, everyValueFont()}) {
        for (int format : {0, 1}) {
            SCOPED_TRACE("format " + std::to_string(format));
            TempDir dir;
            const std::string source = saveExport(dir, "font.s", font, format);
            // The first line is the label FONT without a colon, as Atari assemblers write it.
            const auto assembled = runTool("ca65 --feature labels_without_colons " + quoted(source) + " -o " +
                                           quoted(dir / "font.o"));
            // The tool's output is printed when it fails.
            ASSERT_EQ(assembled.exitCode, 0) << assembled.output;
            // ld65 with target none writes the segment as a raw binary, so font.bin holds exactly
            // the assembled bytes.
            const auto linked = runTool("ld65 -t none " + quoted(dir / "font.o") + " -o " + quoted(dir / "font.bin"));
            ASSERT_EQ(linked.exitCode, 0) << linked.output;
            EXPECT_EQ(testing::readBytes(dir / "font.bin"), font);
        }
    }
}

TEST(TextExportTools, MadPascalArrayCompilesWithFreePascalAndHoldsTheFont) {
    for (const Bytes& font : {DefaultFontBytes, everyValueFont()}) {
        TempDir dir;
        const std::vector<std::string> lines = exportOf(font, 5);
        // The exported text unchanged, inside a minimal program that writes the array out.
        std::vector<std::string> program = {"program fontcheck;", "const"};
        program.insert(program.end(), lines.begin(), lines.end());
        for (const char* line : {"var f: file of byte; i: integer;", "begin", "  assign(f, paramstr(1));",
                                 "  rewrite(f);", "  for i := 0 to 1023 do write(f, pxw_font[i]);", "  close(f);",
                                 "end."})
            program.push_back(line);
        testing::writeBytes(dir / "fontcheck.pas", textFileBytes(program));
        // -Cr turns on range checks, -v0 silences messages, and -o names the program.
        const auto compiled = runTool("cd " + quoted(dir.path()) + " && fpc -Cr -v0 -ofontcheck fontcheck.pas");
        ASSERT_EQ(compiled.exitCode, 0) << compiled.output;
        // The program writes the 1024 array bytes to the path given as its first argument.
        const auto ran = runTool(quoted(dir / "fontcheck") + " " + quoted(dir / "font.bin"));
        ASSERT_EQ(ran.exitCode, 0) << ran.output;
        EXPECT_EQ(testing::readBytes(dir / "font.bin"), font);
    }
}

// The lines of a saved text file; every line must end with CR LF.
std::vector<std::string> savedLines(const std::string& path) {
    const Bytes bytes = testing::readBytes(path);
    std::vector<std::string> lines;
    std::string line;
    // A CR must be followed by LF. The pair ends a line, and i is advanced past the LF.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "a CR without LF";
            lines.push_back(line);
            line.clear();
            ++i;
        } else {
            EXPECT_NE(bytes[i], '\n') << "an LF without CR";
            line += static_cast<char>(bytes[i]);
        }
    }
    // Anything left after the last CR LF is a line without its ending.
    EXPECT_TRUE(line.empty()) << "the last line has no CR LF";
    return lines;
}

// The lambda takes unsigned char so bytes above 0x7F reach the ctype function as valid values. An
// empty string never matches.
bool allOf(const std::string& s, int (*is)(int)) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [is](unsigned char c) { return is(c) != 0; });
}

// A byte as Atari BASIC or Action! write it: decimal 0..255 without leading
// zeros, or in Action! also "$" and one or two upper-case hex digits.
int parseByte(const std::string& s, bool hexAllowed) {
    // Decimal: up to three digits, with no leading zero except "0" itself, and at most 255. So
    // "024" and "256" give -1.
    if (allOf(s, ::isdigit) && s.size() <= 3 && (s == "0" || s[0] != '0')) {
        const int v = std::stoi(s);
        return v <= 255 ? v : -1;
    }
    // Hex, for Action! only: "$" and one or two upper-case digits. "$1C" gives 28, while "$1c" and
    // "$100" give -1.
    const std::string digits = s.empty() ? s : s.substr(1);
    if (hexAllowed && s[0] == '$' && digits.size() <= 2 && allOf(digits, ::isxdigit) &&
        std::none_of(digits.begin(), digits.end(), ::islower))
        return std::stoi(digits, nullptr, 16);
    return -1;
}

// Atari BASIC: "10000 REM ...", then numbered DATA lines with eight bytes each,
// numbers rising; the DATA values in order are the font.
Bytes parseBasic(const std::vector<std::string>& lines) {
    Bytes out;
    EXPECT_EQ(lines.at(0), "10000 REM .oO DATA FONT Oo.");
    // Line numbers must rise from the REM line's 10000 and stay at or below 32767.
    int previous = 10000;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // A line without " DATA ", or whose number is not at most five digits, stops the parse
        // with an empty result.
        const std::size_t data = lines[i].find(" DATA ");
        const std::string number = lines[i].substr(0, data);
        if (data == std::string::npos || !allOf(number, ::isdigit) || number.size() > 5) {
            ADD_FAILURE() << "not a DATA line: " << lines[i];
            return {};
        }
        const int n = std::stoi(number);
        EXPECT_GT(n, previous);
        EXPECT_LE(n, 32767);
        previous = n;
        // The values begin six characters after the match, just past " DATA ".
        std::stringstream values(lines[i].substr(data + 6));
        std::string v;
        int count = 0;
        while (std::getline(values, v, ',')) {
            const int b = parseByte(v, false);
            EXPECT_GE(b, 0) << lines[i];
            out.push_back(static_cast<std::uint8_t>(b));
            ++count;
        }
        // Each DATA line carries exactly eight values, one character.
        EXPECT_EQ(count, 8) << lines[i];
    }
    return out;
}

// Action!: the bytes between "PROC font()=[" and "]", separated by blanks, then "MODULE".
Bytes parseAction(const std::vector<std::string>& lines) {
    Bytes out;
    EXPECT_EQ(lines.at(0), "PROC font()=[");
    // at throws if there are fewer than two lines, which fails the test.
    EXPECT_EQ(lines.at(lines.size() - 2), "]");
    EXPECT_EQ(lines.back(), "MODULE");
    // Every line between the header and the last two is split at blanks.
    for (std::size_t i = 1; i + 2 < lines.size(); ++i) {
        std::stringstream values(lines[i]);
        std::string v;
        while (values >> v) {
            const int b = parseByte(v, true);
            EXPECT_GE(b, 0) << lines[i];
            out.push_back(static_cast<std::uint8_t>(b));
        }
    }
    return out;
}

TEST(TextExportTools, BasicAndActionReadBackToTheFontsBytes) {
    for (const Bytes& font : {DefaultFontBytes, everyValueFont()}) {
        TempDir dir;
        // Each file is saved with CR LF endings, split back into lines and parsed. The result must
        // equal the original 1024 bytes.
        EXPECT_EQ(parseBasic(savedLines(saveExport(dir, "font.bas", font, 4))), font);
        EXPECT_EQ(parseAction(savedLines(saveExport(dir, "dec.act", font, 2))), font);
        EXPECT_EQ(parseAction(savedLines(saveExport(dir, "hex.act", font, 3))), font);
    }
}

}  // namespace
}  // namespace pw
