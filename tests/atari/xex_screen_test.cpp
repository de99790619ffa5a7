// The Atari executable: its segments read as DOS reads them, its set-up code
// run in cc65's 6502 simulator with a loader that does what DOS does, the
// display it leaves walked as ANTIC reads it, and each program's listing
// assembled by ca65, at the layout's addresses and elsewhere.
#include "atari/xex_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "assets/default_atari_font.h"
#include "atari/font_switch_program.h"
#include "atari/memory_layout.h"
#include "atari/screen_program.h"
#include "support/atari_xex.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

using testing::quoted;
using testing::runTool;
using testing::TempDir;
using testing::AnticView;
using testing::LoadFile;
using testing::loadedImage;
using testing::Memory;
using testing::readSegments;
using testing::Segment;
using testing::walkDisplayList;
using testing::word;
using Bytes = std::vector<std::uint8_t>;

constexpr int Runad = 0x02E0, Initad = 0x02E2;
constexpr int Sdmctl = 0x022F, Sdlstl = 0x0230, Gprior = 0x026F, Color0 = 0x02C4, Chbas = 0x02F4, Atract = 0x4D;

// LUM, BAK, PF0, PF1, PF2, PF3: every value different, so a swap shows.
constexpr std::array<std::uint8_t, ColorCount> Registers = {0x0E, 0x94, 0x28, 0xCA, 0x46, 0x8C};

// The 40 x 24 screen a user expects: the region at the top left, cut to the
// screen, cells past the codes and outside the region 0.
Bytes expectedScreen(const XexScreen& s) {
    Bytes screen(40 * 24, 0);
    for (int row = 0; row < 24 && row < s.rows; ++row)
        for (int column = 0; column < 40 && column < s.columns; ++column) {
            const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(s.columns) +
                                      static_cast<std::size_t>(column);
            if (index < s.codes.size()) screen[static_cast<std::size_t>(row * 40 + column)] = s.codes[index] & 0x7F;
        }
    return screen;
}

// COLOR0..COLOR4 as the Atari must get them.
std::array<std::uint8_t, 5> expectedShadows(bool multicolour) {
    // LUM 0E, BAK 94, PF0 28, PF1 CA, PF2 46, PF3 8C
    return multicolour ? std::array<std::uint8_t, 5>{0x28, 0xCA, 0x46, 0x8C, 0x94}
                       : std::array<std::uint8_t, 5>{0x28, 0x0E, 0x94, 0x8C, 0x94};
}

// ---- The cases --------------------------------------------------------------

PackedFont randomFont(std::mt19937& random) {
    PackedFont font{};
    for (auto& b : font) b = static_cast<std::uint8_t>(random() & 0xFF);
    return font;
}

XexScreen randomScreen(std::mt19937& random, int columns, int rows, bool multicolour, std::size_t codeCount) {
    XexScreen s;
    s.fonts = {randomFont(random)};
    s.columns = columns;
    s.rows = rows;
    s.codes.resize(codeCount);
    // Codes above 127 as well: the file must keep only their low seven bits.
    for (auto& c : s.codes) c = static_cast<std::uint8_t>(1 + random() % 255);
    s.registers = Registers;
    s.multicolour = multicolour;
    return s;
}

struct Case {
    std::string name;
    XexScreen screen;
};

std::vector<Case> cases() {
    std::mt19937 random(20240611);
    std::vector<Case> out;
    for (bool multi : {false, true}) {
        const std::string mode = multi ? " four-colour" : " one-colour";
        out.push_back({"1x1" + mode, randomScreen(random, 1, 1, multi, 1)});
        out.push_back({"40x24" + mode, randomScreen(random, 40, 24, multi, 40 * 24)});
        out.push_back({"17x9" + mode, randomScreen(random, 17, 9, multi, 17 * 9)});
        out.push_back({"showcase" + mode, fontShowcase(randomFont(random), Registers, multi)});
    }
    out.push_back({"45x30 cut to the screen", randomScreen(random, 45, 30, false, 45 * 30)});
    out.push_back({"10x3 with 15 codes", randomScreen(random, 10, 3, true, 15)});
    PackedFont builtIn{};
    std::copy(DefaultAtariFont.begin(), DefaultAtariFont.end(), builtIn.begin());
    out.push_back({"built-in font showcase", fontShowcase(builtIn, Registers, false)});
    return out;
}

// ---- Without tools -------------------------------------------------------------

TEST(XexFile, SegmentsLoadOnlyWhereDosAndTheOsLeaveRoom) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = xexFileBytes(c.screen);
        EXPECT_LE(bytes.size(), 8192u);
        const LoadFile file = readSegments(bytes);
        ASSERT_EQ(file.error, "");
        ASSERT_GE(file.segments.size(), 3u);
        // The two vectors are segments of their own, INITAD before RUNAD and after
        // every segment the set-up and the display read.
        const Segment& init = file.segments[file.segments.size() - 2];
        const Segment& run = file.segments.back();
        EXPECT_EQ(init.start, Initad);
        EXPECT_EQ(init.end, Initad + 1);
        EXPECT_EQ(run.start, Runad);
        EXPECT_EQ(run.end, Runad + 1);
        std::vector<std::pair<int, int>> ranges;
        for (std::size_t i = 0; i + 2 < file.segments.size(); ++i) {
            const Segment& s = file.segments[i];
            const bool program = s.start >= 0x2000 && s.end <= 0xBC1F;
            const bool page6 = s.start >= 0x0600 && s.end <= 0x06FF;
            EXPECT_TRUE(program || page6) << std::hex << s.start << ".." << s.end;
            for (const auto& [start, end] : ranges) EXPECT_TRUE(s.end < start || s.start > end) << "overlap";
            ranges.emplace_back(s.start, s.end);
        }
        // RUNAD holds a jump to itself; INITAD points into the loaded program.
        const Memory m = loadedImage(file);
        const int runAt = word(m, Runad);
        EXPECT_EQ(m[static_cast<std::size_t>(runAt)], 0x4C);
        EXPECT_EQ(word(m, runAt + 1), runAt);
        const int initAt = word(m, Initad);
        EXPECT_TRUE(initAt >= 0x2000 && initAt <= 0xBC1F);
    }
}

// Where the set-up points SDLSTL; the simulator test reads it from SDLSTL itself.
constexpr int ListAddress = 0x27C0;

TEST(XexFile, ARegionOutsideTheScreenIsCutAndOnlyTheGivenCodesAreRead) {
    std::vector<std::uint8_t> hundred(100);
    for (std::size_t i = 0; i < hundred.size(); ++i) hundred[i] = static_cast<std::uint8_t>(i + 1);
    // Cells offset .. offset + count - 1 of the screen hold first, first + 1, ...
    struct Cells {
        int offset, first, count;
    };
    std::vector<Cells> oneColumn;
    for (int row = 0; row < 24; ++row) oneColumn.push_back({row * 40, row + 1, 1});
    const struct {
        const char* name;
        int columns, rows;
        std::vector<std::uint8_t> codes;
        std::vector<Cells> cells;  // every other cell 0
    } table[] = {
        {"no size", 0, 0, hundred, {}},
        {"negative columns", -5, 3, hundred, {}},
        {"negative rows", 5, -3, hundred, {}},
        {"no codes", 40, 24, {}, {}},
        {"huge size, 100 codes: the first row", INT_MAX, INT_MAX, hundred, {{0, 1, 40}}},
        {"41 columns: the 41st is cut, the next row starts at code 42", 41, 2, hundred, {{0, 1, 40}, {40, 42, 40}}},
        {"one column, 30 rows: 24 shown", 1, 30, hundred, oneColumn},
        {"codes above 127 keep seven bits", 2, 1, {0x80, 0xFF}, {{1, 0x7F, 1}}},
    };
    const Bytes reference = xexFileBytes(XexScreen{});
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        XexScreen s;
        s.columns = c.columns;
        s.rows = c.rows;
        s.codes = c.codes;
        const Bytes bytes = xexFileBytes(s);
        // Same layout whatever the size: only the screen memory differs.
        ASSERT_EQ(bytes.size(), reference.size());
        const LoadFile file = readSegments(bytes);
        ASSERT_EQ(file.error, "");
        const AnticView view = walkDisplayList(loadedImage(file), ListAddress);
        ASSERT_EQ(view.codes.size(), 40u * 24u) << view.error;
        Bytes expected(40 * 24, 0);
        for (const Cells& run : c.cells)
            for (int i = 0; i < run.count; ++i)
                expected[static_cast<std::size_t>(run.offset + i)] = static_cast<std::uint8_t>(run.first + i);
        EXPECT_EQ(view.codes, expected);
    }
}

TEST(XexFile, FontShowcaseHoldsTheCharactersInFourRowsOf32) {
    PackedFont font{};
    for (std::size_t i = 0; i < font.size(); ++i) font[i] = static_cast<std::uint8_t>(i * 7);
    const XexScreen s = fontShowcase(font, Registers, true);
    EXPECT_EQ(s.columns, 32);
    EXPECT_EQ(s.rows, 4);
    ASSERT_EQ(s.codes.size(), 128u);
    for (std::size_t i = 0; i < 128; ++i) EXPECT_EQ(s.codes[i], i);
    EXPECT_EQ(s.fonts, std::vector<PackedFont>{font});
    EXPECT_EQ(s.registers, Registers);
    EXPECT_TRUE(s.multicolour);
}

TEST(XexFile, AtariColorBytesTakeTheRegistersInTheirOrder) {
    ColorRegisters colors;
    const int values[] = {0x0E, 0x94, 0x28, 0xCA, 0x46, 0x8C};
    for (int reg = ColorLum; reg <= ColorPf3; ++reg) colors.reg[reg].value = values[reg - 1];
    EXPECT_EQ(atariColorBytes(colors), Registers);
}

// ---- With the real tools -----------------------------------------------------

// The loader for the simulator, built once for all the runs.
class XexSimulator : public testing::XexLoaderSuite<XexSimulator> {};

TEST_F(XexSimulator, TheSetUpLeavesTheScreenFontAndColoursAsAnticAndGtiaReadThem) {
    int n = 0;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const testing::XexRun r = run(xexFileBytes(c.screen), "case" + std::to_string(n++));
        // The loader's cycle limit is the run loop going round: 126 is sim65's
        // "Maximum number of cycles reached"; an illegal opcode (a call into the
        // OS) or a return from RUNAD ends differently.
        EXPECT_EQ(r.tool.exitCode, 126) << r.tool.output;
        EXPECT_NE(r.tool.output.find("Maximum number of cycles"), std::string::npos) << r.tool.output;
        // One init call: memory before and after it, and the status register.
        ASSERT_EQ(r.output.size(), 2u * 0x10000 + 1);
        const Memory before(r.output.begin(), r.output.begin() + 0x10000);
        const Memory after(r.output.begin() + 0x10000, r.output.begin() + 0x20000);
        EXPECT_EQ(r.output.back() & 0x04, 0) << "interrupts still disabled";

        // Only the shadow registers and the attract counter change.
        const std::vector<int> shadows = {Sdmctl, Sdlstl, Sdlstl + 1, Gprior, Color0, Color0 + 1, Color0 + 2,
                                          Color0 + 3, Color0 + 4, Chbas, Atract};
        for (int a = 0x20; a <= 0xFFEF; ++a) {
            if ((a >= 0x100 && a < 0x200) || (a >= 0x700 && a < 0x2000)) continue;  // the loader's stack and code
            if (std::find(shadows.begin(), shadows.end(), a) != shadows.end()) continue;
            const auto i = static_cast<std::size_t>(a);
            if (before[i] != after[i]) ADD_FAILURE() << "the set-up wrote $" << std::hex << a;
        }
        EXPECT_EQ(after[Sdmctl], 0x22);
        EXPECT_EQ(after[Gprior], 0x04) << "GTIA mode bits cleared, priorities kept";
        EXPECT_EQ(after[Atract], 0);
        const auto shadow = expectedShadows(c.screen.multicolour);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(after[static_cast<std::size_t>(Color0 + i)], shadow[static_cast<std::size_t>(i)]) << "COLOR" << i;

        // The font: on a 1 KB boundary, as CHBASE of the text modes reads it.
        const int fontAt = after[Chbas] * 256;
        EXPECT_EQ(fontAt % 1024, 0);
        EXPECT_TRUE(std::equal(c.screen.fonts[0].begin(), c.screen.fonts[0].end(), after.begin() + fontAt));

        // The display list: 24 blank lines, 24 text lines of the mode, a jump back.
        const int listAt = word(after, Sdlstl);
        const AnticView view = walkDisplayList(after, listAt);
        EXPECT_EQ(view.error, "");
        EXPECT_EQ(view.blankLinesBefore, 24);
        EXPECT_EQ(view.modes, std::vector<int>(24, c.screen.multicolour ? 4 : 2));
        EXPECT_EQ(view.jumpTarget, listAt);
        EXPECT_FALSE(view.listCrossed1K);
        EXPECT_FALSE(view.screenCrossed4K);
        EXPECT_EQ(view.codes, expectedScreen(c.screen));
        for (int a : {listAt, fontAt}) EXPECT_TRUE(a >= 0x2000 && a <= 0xBC1F);
    }
}

// ---- The programs' listings ---------------------------------------------------

// The addresses a listing is assembled at: its symbol lines ("FONT    = $2000")
// and its ".org" line set to these.
std::string listingAt(const atari::AtariProgram& program, const atari::Addresses& at) {
    const auto hex = [](int v) {
        std::ostringstream text;
        text << "$" << std::hex << std::uppercase << v;
        return text.str();
    };
    const std::pair<std::string_view, int> symbols[] = {
        {program.fontSymbol, at.font}, {program.screenSymbol, at.screen}, {program.displayListSymbol, at.displayList}};
    std::istringstream in{std::string(program.listing)};
    std::string line, text;
    std::map<std::string, int> replaced;
    while (std::getline(in, line)) {
        for (const auto& [symbol, value] : symbols) {
            if (symbol.empty() || line.rfind(symbol, 0) != 0) continue;
            const std::string rest = line.substr(symbol.size());
            const std::size_t next = rest.find_first_not_of(' ');
            if (next == std::string::npos || rest[next] != '=') continue;
            line = std::string(symbol) + " = " + hex(value);
            ++replaced[std::string(symbol)];
        }
        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && line.compare(first, 5, ".org ") == 0) {
            line = "        .org " + hex(at.code);
            ++replaced[".org"];
        }
        text += line + "\n";
    }
    // Every place the program names is set once, or the test would assemble it where it already is.
    for (const auto& [symbol, value] : symbols)
        if (!symbol.empty()) {
            EXPECT_EQ(replaced[std::string(symbol)], 1) << symbol;
        }
    EXPECT_EQ(replaced[".org"], 1);
    return text;
}

struct Assembled {
    Bytes code;
    std::map<std::string, int> labels;  // ".init": its address
};

Assembled assemble(const TempDir& dir, const std::string& listing, const std::string& name) {
    Assembled out;
    testing::writeBytes(dir / (name + ".s"), Bytes(listing.begin(), listing.end()));
    const auto assembled = runTool("ca65 -g " + quoted(dir / (name + ".s")) + " -o " + quoted(dir / (name + ".o")));
    EXPECT_EQ(assembled.exitCode, 0) << assembled.output;
    const auto linked = runTool("ld65 -t none -Ln " + quoted(dir / (name + ".labels")) + " " +
                                quoted(dir / (name + ".o")) + " -o " + quoted(dir / (name + ".bin")));
    EXPECT_EQ(linked.exitCode, 0) << linked.output;
    if (assembled.exitCode != 0 || linked.exitCode != 0) return out;
    out.code = testing::readBytes(dir / (name + ".bin"));
    const Bytes labelBytes = testing::readBytes(dir / (name + ".labels"));
    std::istringstream labelText(std::string(labelBytes.begin(), labelBytes.end()));
    std::string al, address, label;
    while (labelText >> al >> address >> label) out.labels[label] = std::stoi(address, nullptr, 16);
    return out;
}

constexpr atari::Addresses Layout{atari::FontAddress, atari::ScreenAddress, atari::DisplayListAddress,
                                  atari::CodeAddress};

// Every program a writer carries, and the addresses of its memory layout.
const struct {
    const char* name;
    const atari::AtariProgram& program;
    atari::Addresses layout;
} Programs[] = {
    {"screen", atari::screenProgram(), Layout},
    {"font switch", atari::fontSwitchProgram(),
     {atari::fonts::FontsAddress, atari::fonts::ScreenAddress, atari::fonts::DisplayListAddress,
      atari::fonts::CodeAddress}},
};

TEST(XexTools, EachProgramsCodeIsItsListingAssembled) {
    for (const auto& p : Programs) {
        SCOPED_TRACE(p.name);
        TempDir dir;
        const Assembled a = assemble(dir, listingAt(p.program, p.layout), "code");
        EXPECT_EQ(a.code, Bytes(p.program.code.begin(), p.program.code.end()));
        ASSERT_TRUE(a.labels.count(".init") && a.labels.count(".run")) << p.program.listing;
        EXPECT_EQ(a.labels.at(".init"), p.layout.code + p.program.init);
        EXPECT_EQ(a.labels.at(".run"), p.layout.code + p.program.run);
    }
}

TEST(XexTools, TheFixupsAreExactlyTheBytesThatHoldTheListingsAddresses) {
    // Other addresses whose every low and high byte differs from the layout's,
    // with the code at an odd address so that a label's offset shows too.
    constexpr atari::Addresses elsewhere{0x5C00, 0x4A50, 0x3BA4, 0x6153};
    for (const auto& p : Programs) {
        SCOPED_TRACE(p.name);
        TempDir dir;
        const Assembled here = assemble(dir, listingAt(p.program, p.layout), "here");
        const Assembled there = assemble(dir, listingAt(p.program, elsewhere), "there");
        ASSERT_EQ(here.code.size(), p.program.code.size());
        ASSERT_EQ(there.code.size(), here.code.size());
        // The writer's placing of the code gives what the assembler gives.
        EXPECT_EQ(placeProgram(p.program, elsewhere), there.code);
        EXPECT_EQ(placeProgram(p.program, p.layout), here.code);
        // The bytes that move with the addresses are the fixups, no more and no fewer.
        std::set<std::size_t> changed, fixups;
        for (std::size_t i = 0; i < here.code.size(); ++i)
            if (here.code[i] != there.code[i]) changed.insert(i);
        for (const atari::Fixup& f : p.program.fixups) fixups.insert(f.at);
        EXPECT_EQ(changed, fixups);
        EXPECT_EQ(fixups.size(), p.program.fixups.size()) << "two fixups of one byte";
    }
}

TEST(XexTools, TheFileCallsTheScreenProgramAtItsLabels) {
    TempDir dir;
    const atari::AtariProgram& program = atari::screenProgram();
    const Assembled a = assemble(dir, listingAt(program, Layout), "code");
    ASSERT_TRUE(a.labels.count(".init") && a.labels.count(".run") && a.labels.count(".colours")) << program.listing;
    XexScreen s;
    s.registers = Registers;
    const Memory m = loadedImage(readSegments(xexFileBytes(s)));
    EXPECT_EQ(word(m, Initad), a.labels.at(".init"));
    EXPECT_EQ(word(m, Runad), a.labels.at(".run"));
    EXPECT_TRUE(std::equal(a.code.begin(), a.code.end(), m.begin() + a.labels.at(".init")));
    const auto shadows = expectedShadows(false);
    EXPECT_TRUE(std::equal(shadows.begin(), shadows.end(), m.begin() + a.labels.at(".colours")));
}

}  // namespace
}  // namespace pw
