// The Atari executable of a screen whose rows use several fonts: the file's
// segments, its set-up run in cc65's 6502 simulator, then frames played as
// the OS and ANTIC play them (the vertical blank, the display list walked,
// the display-list interrupt called on each marked line), with the font page
// each text line is drawn with.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "atari/font_switch_program.h"
#include "atari/memory_layout.h"
#include "atari/screen_program.h"
#include "atari/xex_screen.h"
#include "support/atari_xex.h"

namespace pw {
namespace {

using testing::AnticView;
using testing::loadedImage;
using testing::Memory;
using testing::readSegments;
using testing::walkDisplayList;
using testing::word;
using Bytes = std::vector<std::uint8_t>;

// Addresses the tests read back from memory: Initad holds where the set-up code starts, and Vdslst
// and Vvblkd hold the entry points it must install.
constexpr int Initad = 0x02E2, Vdslst = 0x0200, Vvblkd = 0x0224, Sdlstl = 0x0230, Chbas = 0x02F4;
constexpr int Chbase = 0xD409, Wsync = 0xD40A, Nmien = 0xD40E;
// The ColorCount colour register values that every generated screen is given.
constexpr std::array<std::uint8_t, ColorCount> Registers = {0x0E, 0x94, 0x28, 0xCA, 0x46, 0x8C};

// Every byte of a font is random, so two fonts all but never match, and a row drawn from the wrong
// page is caught.
PackedFont randomFont(std::mt19937& random) {
    PackedFont font{};
    for (auto& b : font) b = static_cast<std::uint8_t>(random() & 0xFF);
    return font;
}

struct Case {
    const char* name;
    int fonts;                      // how many fonts the screen holds
    std::array<std::uint8_t, 24> rows;  // each row's font index
    bool multicolour = false;
};

// Lays (count, font) runs down from row 0: {{12, 0}, {12, 1}} puts font 0 on rows 0..11 and font 1
// on rows 12..23, and any row no run reaches stays 0.
constexpr std::array<std::uint8_t, 24> rowsOf(std::initializer_list<std::pair<int, std::uint8_t>> runs) {
    std::array<std::uint8_t, 24> rows{};
    int y = 0;
    for (const auto& [count, font] : runs)
        for (int i = 0; i < count; ++i) rows[static_cast<std::size_t>(y++)] = font;
    return rows;
}

std::array<std::uint8_t, 24> alternating() {
    std::array<std::uint8_t, 24> rows{};
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = static_cast<std::uint8_t>(y % 2);
    return rows;
}

std::array<std::uint8_t, 24> eachRowItsOwn() {
    std::array<std::uint8_t, 24> rows{};
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = static_cast<std::uint8_t>(y);
    return rows;
}

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"two halves", 2, rowsOf({{12, 0}, {12, 1}})},
        {"three bands of eight, four colours", 3, rowsOf({{8, 0}, {8, 1}, {8, 2}}), true},
        {"a change on the last row", 2, rowsOf({{23, 0}, {1, 1}})},
        {"a change on the second row", 2, rowsOf({{1, 0}, {23, 1}})},
        {"every row another font than the row above", 2, alternating()},
        {"the first row in the second font, the first font comes back", 3, rowsOf({{5, 1}, {5, 0}, {4, 2}, {10, 0}})},
        {"a font no row uses is left out", 4, rowsOf({{6, 0}, {6, 3}, {12, 0}})},
        {"a font index the screen lacks draws with the first", 2, rowsOf({{4, 0}, {4, 1}, {4, 9}, {12, 1}})},
        {"24 fonts, one per row", 24, eachRowItsOwn()},
    };
    return table;
}

// All cases draw from one generator in table order, so adding or moving a case changes the fonts
// and codes of every later one; codes are masked to 0..127.
XexScreen screenOf(const Case& c, std::mt19937& random) {
    XexScreen s;
    s.fonts.clear();
    for (int i = 0; i < c.fonts; ++i) s.fonts.push_back(randomFont(random));
    s.rowFonts = c.rows;
    s.columns = 40;
    s.rows = 24;
    s.codes.resize(40 * 24);
    for (auto& code : s.codes) code = static_cast<std::uint8_t>(random() & 0x7F);
    s.registers = Registers;
    s.multicolour = c.multicolour;
    return s;
}

// The font each row is drawn with, as the writer must read the screen.
const PackedFont& rowFont(const XexScreen& s, std::size_t y) {
    // An index past the screen's fonts falls back to font 0, so with 2 fonts the case's index 9
    // draws with the first.
    return s.fonts[s.rowFonts[y] < s.fonts.size() ? s.rowFonts[y] : 0];
}

// The text lines above a change of font: where ANTIC must interrupt.
std::vector<int> changes(const XexScreen& s) {
    // The same fallback applies, so a row at index 9 next to a font-0 row is no change. "two
    // halves" gives {11}; rows 0..3 font 0, 4..7 font 1, 8..11 index 9 taken as 0, then 1 give {3,
    // 7, 11}.
    const auto index = [&](std::size_t y) { return s.rowFonts[y] < s.fonts.size() ? s.rowFonts[y] : 0; };
    std::vector<int> lines;
    for (std::size_t y = 0; y + 1 < 24; ++y)
        if (index(y + 1) != index(y)) lines.push_back(static_cast<int>(y));
    return lines;
}

// The absolute addresses a straight run of 6502 code stores to, in order,
// from offset until its RTS or RTI.
std::vector<int> storesOf(const Memory& m, int at) {
    // Instruction length from the 6502 opcode: JSR takes three bytes, and BRK, RTI and RTS take
    // one. Otherwise the low five bits pick the addressing mode: implied and accumulator forms
    // take one byte, absolute and absolute-indexed forms take three, and all others take two.
    const auto length = [](int op) {
        if (op == 0x20) return 3;
        if (op == 0x00 || op == 0x40 || op == 0x60) return 1;
        switch (op & 0x1F) {
            case 0x08: case 0x18: case 0x0A: case 0x1A: return 1;
            case 0x0C: case 0x0D: case 0x0E: case 0x19: case 0x1C: case 0x1D: case 0x1E: return 3;
            default: return 2;
        }
    };
    std::vector<int> stores;
    // Branches are not followed and jumps are read as straight code; the walk stops at the first
    // RTS or RTI and fails the test after 200 instructions.
    for (int steps = 0; steps < 200; ++steps) {
        const int op = m[static_cast<std::size_t>(at)];
        if (op == 0x40 || op == 0x60) return stores;
        // STA, STX and STY absolute and STA indexed by X or Y: the stores whose operand is a
        // two-byte address, recorded in the order met.
        if (op == 0x8D || op == 0x8E || op == 0x8C || op == 0x9D || op == 0x99) stores.push_back(word(m, at + 1));
        at += length(op);
    }
    ADD_FAILURE() << "no return";
    return stores;
}

// The index of the first occurrence, or the vector's size when the value is absent.
long position(const std::vector<int>& v, int value) { return std::find(v.begin(), v.end(), value) - v.begin(); }

// ---- Without tools -------------------------------------------------------------

TEST(FontSwitchFile, EachFontARowUsesIsLoadedOnceOnItsOwnKilobyte) {
    std::mt19937 random(4711);
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const XexScreen s = screenOf(c, random);
        const testing::LoadFile file = readSegments(xexFileBytes(s));
        ASSERT_EQ(file.error, "");
        std::set<PackedFont> used;
        for (std::size_t y = 0; y < 24; ++y) used.insert(rowFont(s, y));
        std::multiset<PackedFont> loaded;
        std::vector<std::pair<int, int>> ranges;
        for (const testing::Segment& seg : file.segments) {
            // Each segment is checked against every earlier one, so no two segments overlap.
            for (const auto& [start, end] : ranges) EXPECT_TRUE(seg.end < start || seg.start > end) << "overlap";
            ranges.emplace_back(seg.start, seg.end);
            // The segments at $02E0 and at Initad are exempt from the range check; every other
            // segment must lie in $2000..$9FFF.
            if (seg.start == 0x02E0 || seg.start == Initad) continue;
            EXPECT_TRUE(seg.start >= 0x2000 && seg.end < 0xA000) << std::hex << seg.start << ".." << seg.end;
            // A segment of exactly 1024 bytes is taken for a font and must start on a 1K boundary.
            if (seg.data.size() != 1024) continue;
            EXPECT_EQ(seg.start % 1024, 0);
            PackedFont font{};
            std::copy(seg.data.begin(), seg.data.end(), font.begin());
            loaded.insert(font);
        }
        // The loaded multiset is compared with the set of used fonts, so each used font is loaded
        // once and no unused font is loaded; in the four-font case, fonts 1 and 2 are left out.
        EXPECT_EQ(loaded, std::multiset<PackedFont>(used.begin(), used.end()));
    }
}

TEST(FontSwitchFile, RowsInOneFontGetTheOneFontProgramWithThatFont) {
    std::mt19937 random(99);
    // The empty rows array puts every row in font 0; first and second copy that before the fill
    // below, so both stay all in font 0 with their one font.
    XexScreen two = screenOf({"", 2, {}}, random);
    XexScreen first = two, second = two;
    first.fonts = {two.fonts[0]};
    second.fonts = {two.fonts[1]};
    // Every row in font 0, and every row in font 1: the file of that font alone.
    EXPECT_EQ(xexFileBytes(two), xexFileBytes(first));
    EXPECT_EQ(xexFileBytes(two), atari::screenProgramFile(first));
    two.rowFonts.fill(1);
    EXPECT_EQ(xexFileBytes(two), xexFileBytes(second));
    // One row in another font: the file switches.
    two.rowFonts[20] = 0;
    const Bytes switching = xexFileBytes(two);
    EXPECT_EQ(switching, atari::fontSwitchProgramFile(two));
    const Memory m = loadedImage(readSegments(switching));
    const AnticView view = walkDisplayList(m, atari::fonts::DisplayListAddress);
    // With every row in font 1 except row 20 in font 0, the lines above a change are 19 (into row
    // 20) and 20 (out of it).
    EXPECT_EQ(view.interrupts, (std::vector<int>{19, 20}));
}

// ---- With the real tools -----------------------------------------------------

class FontSwitchSimulator : public testing::XexLoaderSuite<FontSwitchSimulator> {};

using testing::Call;
using testing::Frame;
using testing::framesOf;

TEST_F(FontSwitchSimulator, EveryFrameDrawsEachRowInItsFontAndTheInterruptsLeaveTheRegistersAlone) {
    std::mt19937 random(20261213);
    int n = 0;
    for (const Case& c : cases())
        for (const int late : {0, 7}) {
            SCOPED_TRACE(std::string(c.name) + (late ? ", interrupts on from line 7 of the first frame" : ""));
            const XexScreen s = screenOf(c, random);
            constexpr int Frames = 3;
            const testing::XexRun r = run(xexFileBytes(s), "switch" + std::to_string(n++), Frames, late);
            ASSERT_EQ(r.tool.exitCode, 0) << r.tool.output;
            // The output holds memory before and after set-up, 64K each, then a byte whose 0x04
            // bit must be clear, then the frames from 0x20001.
            ASSERT_GE(r.output.size(), 2u * 0x10000 + 1);
            const Memory before(r.output.begin(), r.output.begin() + 0x10000);
            const Memory after(r.output.begin() + 0x10000, r.output.begin() + 0x20000);
            EXPECT_EQ(r.output[0x20000] & 0x04, 0) << "interrupts still disabled";

            // The set-up: the routines in the vectors, the interrupts on, the
            // first row's font in the shadow the vertical blank copies.
            const int code = word(after, Initad);
            const auto entries = atari::fontSwitchEntries();
            EXPECT_EQ(word(after, Vdslst), code + entries.dli);
            EXPECT_EQ(word(after, Vvblkd), code + entries.frame);
            // The vector differs before set-up too, which shows that the set-up itself installed
            // the routine.
            EXPECT_NE(word(before, Vvblkd), code + entries.frame);
            EXPECT_EQ(after[Nmien], 0xC0);
            const std::vector<int> init = storesOf(after, code);
            // The store to Nmien must come after both bytes of the DLI vector, or an interrupt
            // could jump through a half-written vector.
            EXPECT_LT(position(init, Vdslst), position(init, Nmien)) << "DLIs on before their vector is set";
            EXPECT_LT(position(init, Vdslst + 1), position(init, Nmien)) << "DLIs on before their vector is set";
            // The routine waits for the line's end, then switches the font.
            const std::vector<int> dli = storesOf(after, code + entries.dli);
            EXPECT_EQ(std::count(dli.begin(), dli.end(), Wsync), 1);
            EXPECT_EQ(std::count(dli.begin(), dli.end(), Chbase), 1);
            // WSYNC comes first, so the font changes at the end of the marked line rather than
            // partway along it.
            EXPECT_LT(position(dli, Wsync), position(dli, Chbase));

            // The display list marks the line above each change, no other.
            const AnticView view = walkDisplayList(after, word(after, Sdlstl));
            EXPECT_EQ(view.error, "");
            EXPECT_FALSE(view.listCrossed1K);
            EXPECT_FALSE(view.screenCrossed4K);
            EXPECT_EQ(view.modes, std::vector<int>(24, c.multicolour ? 4 : 2));
            EXPECT_EQ(view.codes, s.codes);
            EXPECT_EQ(view.interrupts, changes(s));

            std::string error;
            const std::vector<Frame> frames = framesOf(r.output, 0x20001, error);
            ASSERT_EQ(error, "");
            ASSERT_EQ(frames.size(), static_cast<std::size_t>(Frames));
            // Interrupts that came on inside the first frame may miss changes
            // there; from the next frame every row is right.
            for (std::size_t f = late ? 1 : 0; f < frames.size(); ++f) {
                SCOPED_TRACE("frame " + std::to_string(f));
                for (std::size_t y = 0; y < 24; ++y) {
                    const int page = frames[f].pages[y];
                    // A font starts on a 1K boundary, so the page must be a multiple of 4: page
                    // $20 passes and $21 fails.
                    EXPECT_EQ(page * 256 % 1024, 0) << "line " << y;
                    // The page's 1024 bytes in the memory after set-up must equal the font the row
                    // should use.
                    EXPECT_TRUE(page >= 0x20 && page < 0xA0 &&
                                std::equal(rowFont(s, y).begin(), rowFont(s, y).end(),
                                           after.begin() + page * 256))
                        << "line " << y << " drawn with page $" << std::hex << page;
                }
            }
            for (std::size_t f = 0; f < frames.size(); ++f) {
                std::vector<int> lines;
                for (const Call& call : frames[f].calls) {
                    lines.push_back(call.line);
                    EXPECT_NE(call.wsync, 0) << "no WSYNC before the switch on line " << call.line;
                    EXPECT_EQ(call.before, call.after) << "A, X, Y changed by the call on line " << call.line;
                    EXPECT_EQ(call.stackBefore, call.stackAfter) << "line " << call.line;
                }
                std::vector<int> expected;
                for (int line : changes(s))
                    if (f > 0 || line >= late) expected.push_back(line);
                EXPECT_EQ(lines, expected) << "frame " << f;
            }
        }
}

}  // namespace
}  // namespace pw
