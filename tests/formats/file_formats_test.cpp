// The binary files by their bytes: what each writer produces for a known
// workspace, and what each reader makes of small hand-made inputs.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "assets/default_atari_font.h"
#include "formats/byte_io.h"
#include "formats/color_file.h"
#include "formats/font_file.h"
#include "formats/project_file.h"
#include "formats/set_files.h"
#include "formats/view_file.h"
#include "formats/view_map_block.h"
#include "render/render_test_util.h"

namespace pw {
namespace {

using testing::startedWorkspace;

// Every Bytes built from text() holds the characters only, without the terminating zero, so
// text("FPRJ") is exactly the four magic bytes the readers compare.
Bytes text(const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); }
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
Bytes repeat(std::uint8_t b, std::size_t n) { return Bytes(n, b); }
// Encodes one long the way the writers do, so a test can patch a value into a written file at a
// known offset and match the byte order that readLong expects.
Bytes longBytes(std::int32_t v) {
    ByteWriter w;
    w.writeLong(v);
    return w.take();
}

// The parts of the document that files carry, to show a refused file changed nothing.
struct Snapshot {
    explicit Snapshot(const Workspace& ws) {
        for (int n = 1; n <= SlotCount; ++n) slots.push_back(ws.slot(n).glyphs);
        for (int s = 1; s <= SetCount; ++s) sets.push_back(ws.set(s).cells);
        // One pair per colour register, holding the stored value and the display colour, so a
        // refused colour read that changed either one shows up as a difference.
        for (int r = ColorLum; r <= ColorPf3; ++r) colors.push_back({ws.colors.reg[r].value, ws.colors.reg[r].display.value});
        view = ws.view;
        projectPath = ws.projectPath;
    }
    bool operator==(const Snapshot&) const = default;
    std::vector<std::array<Glyph, GlyphCount>> slots;
    std::vector<std::array<std::int32_t, SetCells>> sets;
    std::vector<std::pair<std::int32_t, std::uint32_t>> colors;
    decltype(Workspace::view) view;
    std::string projectPath;
};

const Bytes StartColors = {0x0E, 0x00, 0xB8, 0xB8, 0x86, 0x44, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00,
                           0x00, 0x00, 0xC2, 0x77, 0x1F, 0x00, 0x47, 0xB7, 0x1B, 0x00, 0x2C, 0x77,
                           0xCF, 0x00, 0x95, 0x14, 0x7B, 0x00};

// Longs read little-endian: the bytes 01 02 03 04 give 0x04030201. The magic numbers follow the
// same rule, with the first character in the low byte: 'P' is 0x50, and 1398233168 is 0x53575850.
TEST(ByteReader, YieldsZeroPastTheEndAndCompletesACutLongWithZeros) {
    const Bytes bytes = {0x01, 0x02, 0x03, 0x04, 0xFF, 0x7F};
    ByteReader in(bytes);
    EXPECT_EQ(in.readLong(), 0x04030201);
    // Bytes FF 7F are followed by two added zero bytes, which gives 0x00007FFF. The third call
    // then starts past the end and yields 0.
    EXPECT_EQ(in.readLong(), 0x7FFF);  // two bytes present, two zero bytes added
    EXPECT_EQ(in.readLong(), 0);
    EXPECT_EQ(in.byte(), 0);
    const Bytes cells = {0xFF, 0x80, 0x7F};
    ByteReader signedCells(cells);
    // signedByte maps 0x80..0xFF to negative values (0xFF becomes -1, 0x80 becomes -128), while
    // 0x7F stays 127.
    EXPECT_EQ(signedCells.signedByte(), -1);
    EXPECT_EQ(signedCells.signedByte(), -128);
    EXPECT_EQ(signedCells.signedByte(), 127);
    EXPECT_EQ(magicLong("PXWS"), 1398233168);
    EXPECT_EQ(magicLong("LXWS"), 1398233164);
    EXPECT_EQ(magicLong("PXWC"), 1129797712);
    EXPECT_EQ(magicLong("FPRJ"), 1246908486);
    EXPECT_EQ(magicLong("VEDT"), 1413760342);
}

TEST(ProjectFile, TheStartUpDocumentHasTheExpectedBytes) {
    Workspace ws = startedWorkspace();
    // The project is laid out as the magic, 10 slots of 1024 font bytes (the first slot holds the
    // default font, the others are blank), 100 sets of 25 one-byte cells written as 0xFF when
    // empty, 30 colour bytes, and 2400 view longs. That gives 4 + 10240 + 2500 + 30 + 9600 =
    // 22374.
    const Bytes expected =
        concat({text("FPRJ"), Bytes(DefaultAtariFont.begin(), DefaultAtariFont.end()), repeat(0, 9216),
                repeat(0xFF, 2500), StartColors, repeat(0xFF, 9600)});
    ASSERT_EQ(expected.size(), 22374u);
    EXPECT_EQ(projectFileBytes(ws), expected);
    EXPECT_EQ(ProjectFileSize, 22374u);
}

TEST(ProjectFile, RoundTripKeepsEverythingItHoldsAndNothingElse) {
    // Changes touch the last slot, the last set, the last glyph, the far corner of the view and
    // the top colour register, so an off-by-one in any section's offset shows. Putting 0 into a
    // cell and a view position checks that code 0 survives as code 0 and is not read as empty.
    Workspace a = startedWorkspace();
    a.slot(4).glyphs[7].pixel[3][5] = 1;
    a.slot(10).glyphs[127].pixel[7][7] = 1;
    a.set(100).cells[24] = 127;
    a.set(1).cells[0] = 0;
    a.colors.reg[ColorPf3] = {255, DisplayColor::fromRgb(1, 2, 3)};
    a.view[59][39] = 65;
    a.view[0][0] = 0;
    const Bytes bytes = projectFileBytes(a);

    // b starts with its own cursor, file name and set contents. After the read, everything the
    // project carries must match a, and what it doesn't carry must stay as b had it.
    Workspace b = startedWorkspace();
    b.currentSlot = 3;
    b.currentSet = 9;
    b.slot(2).fileName = "keep.fnt";
    b.set(50).cells[3] = 5;
    ASSERT_TRUE(applyProjectFile(b, bytes));
    EXPECT_TRUE(Snapshot(a) == Snapshot(b));
    EXPECT_EQ(b.colors.reg[ColorPf3].value, 255);  // above 127 and still positive
    // The project holds all 100 sets, so set 50 is overwritten from a's empty set and the 5 placed
    // here is gone.
    EXPECT_EQ(b.set(50).cells[3], EmptyCell);
    EXPECT_EQ(b.currentSlot, 3);
    EXPECT_EQ(b.currentSet, 9);
    EXPECT_EQ(b.slot(2).fileName, "keep.fnt");
}

TEST(ProjectFile, AShortFileReadsAsZerosAndOtherMagicsAreRefused) {
    Workspace ws = startedWorkspace();
    // A file of just the magic is accepted, and every section past the end reads as zeros: blank
    // glyphs, cells and view positions holding code 0, and zeroed colours.
    ASSERT_TRUE(applyProjectFile(ws, text("FPRJ")));
    for (int n = 1; n <= SlotCount; ++n)
        for (const Glyph& g : ws.slot(n).glyphs) EXPECT_TRUE(g == Glyph{});
    EXPECT_EQ(ws.set(1).cells[0], 0);  // code 0, not empty
    EXPECT_EQ(ws.view[59][39], 0);
    EXPECT_EQ(ws.colors.reg[ColorLum].value, 0);
    EXPECT_EQ(ws.colors.display(ColorLum), DisplayColor{});

    Workspace before = startedWorkspace();
    // None of these inputs starts with FPRJ: a colour file, a sets file, nothing at all, and a
    // magic one byte short. Each is refused as a wrong magic and leaves the whole snapshot as it
    // was.
    for (const Bytes& other : {colorFileBytes(before.colors), setsFileBytes(before), Bytes{}, text("FPR")}) {
        Workspace w = startedWorkspace();
        EXPECT_TRUE(applyProjectFile(w, other).isWrongMagic());
        EXPECT_TRUE(Snapshot(w) == Snapshot(before));
    }
}

TEST(ProjectFile, ValuesThatAreNoCellBecomeEmpty) {
    Workspace ws = startedWorkspace();
    Bytes bytes = projectFileBytes(ws);
    // Offsets are traced from the layout. The sets start at 4 + 10240 = 10244, the first byte of
    // set 1's cell 0. The view starts after the 2500 set bytes and the 30 colour bytes, at 12774.
    const std::size_t sets = 4 + 10 * 1024, map = sets + 2500 + 30;
    bytes[sets + 0] = 0x80;
    bytes[sets + 1] = 0xFE;
    bytes[sets + 2] = 0x7F;
    // Only 127 is a cell code. 128, -2 and both ends of the int range fall outside it and must
    // turn into EmptyCell.
    const std::int32_t longs[] = {128, -2, INT_MIN, INT_MAX, 127};
    for (int i = 0; i < 5; ++i) {
        const Bytes v = longBytes(longs[i]);
        std::copy(v.begin(), v.end(), bytes.begin() + static_cast<std::ptrdiff_t>(map + 4 * i));
    }
    ASSERT_TRUE(applyProjectFile(ws, bytes));
    EXPECT_EQ(ws.set(1).cells[0], EmptyCell);
    EXPECT_EQ(ws.set(1).cells[1], EmptyCell);
    EXPECT_EQ(ws.set(1).cells[2], 127);
    // The first five longs of the view fill row 0, columns 0 to 4, so x varies fastest in the
    // file.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(ws.view[x][0], EmptyCell) << x;
    EXPECT_EQ(ws.view[4][0], 127);
}

TEST(ColorFile, TheStartUpColoursAndBack) {
    Workspace ws = startedWorkspace();
    const Bytes bytes = colorFileBytes(ws.colors);
    EXPECT_EQ(bytes, concat({text("PXWC"), StartColors}));
    ColorRegisters other;
    // Every register is first filled with a value and a display colour that differ from the file,
    // so each one the read leaves alone would fail the comparison.
    for (auto& r : other.reg) r = {1, DisplayColor{0x123456}};
    ASSERT_TRUE(applyColorFile(other, bytes));
    const int values[] = {14, 0, 184, 184, 134, 68};
    for (int reg = ColorLum; reg <= ColorPf3; ++reg) {
        EXPECT_EQ(other.reg[reg].value, values[reg - 1]);
        EXPECT_EQ(other.display(reg), ws.colors.display(reg));
    }
}

TEST(ColorFile, RefusesOtherBytesAndReadsAShortFileAsZeros) {
    ColorRegisters colors;
    const ColorRegisters before = colors;
    // A set file's magic is refused by the colour reader, and none of the register values change.
    EXPECT_TRUE(applyColorFile(colors, text("PXWS....")).isWrongMagic());
    for (int reg = ColorLum; reg <= ColorPf3; ++reg) EXPECT_EQ(colors.reg[reg].value, before.reg[reg].value);
    // Register values come one byte each, in register order. Three bytes set Lum, Bak and Pf0 to
    // 255, 128 and 1; every byte past the end reads as 0, display colours included.
    ASSERT_TRUE(applyColorFile(colors, concat({text("PXWC"), Bytes{0xFF, 0x80, 0x01}})));
    EXPECT_EQ(colors.reg[ColorLum].value, 255);
    EXPECT_EQ(colors.reg[ColorBak].value, 128);
    EXPECT_EQ(colors.reg[ColorPf0].value, 1);
    EXPECT_EQ(colors.reg[ColorPf1].value, 0);
    EXPECT_EQ(colors.display(ColorPf3), DisplayColor{});
}

TEST(SetFiles, AnEmptySetIsTheMagicAndTwentyFiveFFs) {
    Workspace ws = startedWorkspace();
    ws.currentSet = 7;
    // The set file holds only the current set (7 here), as its magic plus 25 cell bytes with 0xFF
    // for empty. The .sets file holds all 100 sets behind LXWS.
    EXPECT_EQ(setFileBytes(ws), concat({text("PXWS"), repeat(0xFF, 25)}));
    ws.set(7).cells.fill(3);
    // The read goes into the current set, so the 3s filled in just before are replaced by empty
    // cells.
    ASSERT_TRUE(applySetFile(ws, concat({text("PXWS"), repeat(0xFF, 25)})));
    for (int cell : ws.set(7).cells) EXPECT_EQ(cell, EmptyCell);
    EXPECT_EQ(setsFileBytes(ws), concat({text("LXWS"), repeat(0xFF, 2500)}));
}

TEST(SetFiles, ReadersChangeOnlyWhatTheirFileHolds) {
    Workspace ws = startedWorkspace();
    ws.currentSet = 2;
    ws.set(3).cells[0] = 9;
    // Cells 0..4: a code, the empty cell, two bytes that are no cell, then the end of the file.
    ASSERT_TRUE(applySetFile(ws, concat({text("PXWS"), Bytes{65, 0xFF, 0x80, 0xFE}})));
    EXPECT_EQ(ws.set(2).cells[0], 65);
    EXPECT_EQ(ws.set(2).cells[1], EmptyCell);
    EXPECT_EQ(ws.set(2).cells[2], EmptyCell);
    EXPECT_EQ(ws.set(2).cells[3], EmptyCell);
    // The file ends after cell 3, so cells 4 to 24 read as 0, which is code 0 and not empty.
    for (int k = 4; k < SetCells; ++k) EXPECT_EQ(ws.set(2).cells[k], 0) << k;  // past the end: code 0
    EXPECT_EQ(ws.set(3).cells[0], 9);
    // The .set reader touched only current set 2. Set 3 keeps its 9 and set 1 is still empty.
    EXPECT_EQ(ws.set(1).cells[0], EmptyCell);

    // A .sets file offered to the .set reader, and the other way round.
    const Snapshot before(ws);
    EXPECT_TRUE(applySetFile(ws, setsFileBytes(ws)).isWrongMagic());
    EXPECT_TRUE(applySetsFile(ws, setFileBytes(ws)).isWrongMagic());
    EXPECT_TRUE(Snapshot(ws) == before);

    Workspace other = startedWorkspace();
    other.set(100).cells[24] = 100;
    // Reading a .sets file replaces every set: set 100 takes other's value, and set 2, which other
    // holds empty, loses the 65 read above.
    ASSERT_TRUE(applySetsFile(ws, setsFileBytes(other)));
    EXPECT_EQ(ws.set(100).cells[24], 100);
    EXPECT_EQ(ws.set(2).cells[0], EmptyCell);
}

TEST(SetFiles, TheBinaryExportHoldsEachCellsGlyphFromTheCurrentSlot) {
    Workspace ws = startedWorkspace();
    // With every cell of the current set empty, the export has no bytes at all.
    EXPECT_TRUE(setGlyphBytes(ws).empty());
    ws.set(1).cells[0] = 65;
    ws.set(1).cells[24] = 1;
    ws.set(1).cells[12] = 65;
    // A glyph's eight bytes sit at 8 × code in the font, so 65 spans 520..528.
    const Bytes glyph65(DefaultAtariFont.begin() + 8 * 65, DefaultAtariFont.begin() + 8 * 66);
    const Bytes glyph1(DefaultAtariFont.begin() + 8, DefaultAtariFont.begin() + 16);
    // Cells come out in cell order (0, 12, 24) and empty cells add nothing. That gives 65, 65, 1
    // and three glyphs of 8 bytes.
    EXPECT_EQ(setGlyphBytes(ws), concat({glyph65, glyph65, glyph1}));
    ws.currentSlot = 2;  // blank
    // The export draws glyphs from the current slot. Slot 2 is blank, so it yields three glyphs of
    // eight zero bytes.
    EXPECT_EQ(setGlyphBytes(ws), repeat(0, 24));
}

TEST(FontFile, ReadsAnyLengthIntoTheCurrentSlot) {
    Workspace ws = startedWorkspace();
    ws.currentSlot = 3;
    ws.slot(3).glyphs[100].pixel[0][0] = 1;
    // Sixteen bytes fill glyphs 0 and 1. The second eight equal the default font's glyph 1, and
    // every glyph beyond 1 is cleared, including the pixel set on glyph 100.
    ASSERT_TRUE(applyFontFile(ws, concat({repeat(0, 8), Bytes{0x00, 0x18, 0x18, 0x18, 0x18, 0x00, 0x18, 0x00}})));
    Workspace expected = startedWorkspace();
    EXPECT_TRUE(ws.slot(3).glyphs[1] == expected.slot(1).glyphs[1]);
    EXPECT_TRUE(ws.slot(3).glyphs[0] == Glyph{});
    for (int c = 2; c < GlyphCount; ++c) EXPECT_TRUE(ws.slot(3).glyphs[c] == Glyph{}) << c;

    // An empty file clears the whole current slot.
    ASSERT_TRUE(applyFontFile(ws, {}));
    for (const Glyph& g : ws.slot(3).glyphs) EXPECT_TRUE(g == Glyph{});

    Bytes big(2000, 0xFF);
    std::copy(DefaultAtariFont.begin(), DefaultAtariFont.end(), big.begin());
    // Only the first 1024 bytes are used, and the 0xFF padding past them is ignored. Writing the
    // slot back gives exactly the default font, and slot 1 is untouched.
    ASSERT_TRUE(applyFontFile(ws, big));
    EXPECT_EQ(fontFileBytes(ws), Bytes(DefaultAtariFont.begin(), DefaultAtariFont.end()));
    EXPECT_TRUE(ws.slot(1).glyphs == expected.slot(1).glyphs);
}

TEST(FontFile, RangesAreTheRawBytesOfTheirCharacters) {
    Workspace ws = startedWorkspace();
    // The range is inclusive, so 65..65 is one glyph and 0..127 is the whole font.
    EXPECT_EQ(fontRangeBytes(ws, 65, 65), Bytes(DefaultAtariFont.begin() + 520, DefaultAtariFont.begin() + 528));
    EXPECT_EQ(fontRangeBytes(ws, 0, 127), Bytes(DefaultAtariFont.begin(), DefaultAtariFont.end()));
    // A reversed range or an end below 0 or above 127 yields no bytes at all.
    EXPECT_TRUE(fontRangeBytes(ws, 10, 9).empty());
    EXPECT_TRUE(fontRangeBytes(ws, -1, 3).empty());
    EXPECT_TRUE(fontRangeBytes(ws, 0, 128).empty());
}

// The View Editor's files and projects alike: the rows' fonts after the known length.
struct ScreenKind {
    const char* name;
    std::size_t knownSize;
    // A reader and a writer for one format, so each trailer test runs once for the view file and
    // once for the project.
    Outcome (*read)(Workspace&, const Bytes&);
    Bytes (*write)(const Workspace&);
};
// The known size is where the trailer begins: 4 magic bytes plus 9600 view bytes for a view file,
// and the whole 22374-byte layout for a project.
const ScreenKind ScreenKinds[] = {{"ved", 9604, applyViewFile, viewFileBytes},
                                  {"proj", 22374, applyProjectFile, projectFileBytes}};

Workspace screenWithRowFonts() {
    Workspace ws = startedWorkspace();
    ws.view[0][0] = 65;
    ws.view[59][39] = 7;
    // Rows 0, 17 and 39 pick fonts 3, 10 and 1, taking in both the edges of the rows and the
    // highest font accepted.
    ws.view.setRowFont(0, 3);
    ws.view.setRowFont(17, 10);
    ws.view.setRowFont(39, 1);
    return ws;
}

TEST(RowFontsTrailer, WrittenOnlyWhenARowChoosesAFontAndReadBack) {
    for (const ScreenKind& k : ScreenKinds) {
        SCOPED_TRACE(k.name);
        Workspace ws = screenWithRowFonts();
        const Bytes bytes = k.write(ws);
        // The trailer is 44 bytes: ROWF and then one byte for each of the 40 rows.
        ASSERT_EQ(bytes.size(), k.knownSize + 44);
        Bytes fonts(40, 0);
        fonts[0] = 3;
        fonts[17] = 10;
        fonts[39] = 1;
        EXPECT_EQ(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(k.knownSize), bytes.end()),
                  concat({text("ROWF"), fonts}));

        // Every row following: today's bytes exactly, the same as before any row chose.
        Workspace follows = ws;
        // Once every row follows the current slot again, the writer adds no trailer and the file
        // is exactly the known size.
        for (int y = 0; y < ViewHeight; ++y) follows.view.setRowFont(y, FollowsCurrentSlot);
        EXPECT_EQ(k.write(follows), Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(k.knownSize)));

        Workspace back = startedWorkspace();
        // A row font already set on the target is replaced by the file's, so the snapshot and a
        // second write both match.
        back.view.setRowFont(5, 6);
        ASSERT_TRUE(k.read(back, bytes));
        EXPECT_TRUE(Snapshot(back) == Snapshot(ws));
        EXPECT_EQ(k.write(back), bytes);
    }
}

TEST(RowFontsTrailer, AFileWithoutItOrWithAnotherTailHasEveryRowFollow) {
    for (const ScreenKind& k : ScreenKinds) {
        SCOPED_TRACE(k.name);
        const Workspace ws = screenWithRowFonts();
        const Bytes withTrailer = k.write(ws);
        const Bytes known(withTrailer.begin(), withTrailer.begin() + static_cast<std::ptrdiff_t>(k.knownSize));
        // None of these tails is a whole ROWF block, whether empty, cut, in lower case, shifted by
        // one byte, or something else. Each is ignored, the read succeeds, and every row follows.
        const Bytes tails[] = {{}, text("ROW"), text("rowf"), concat({text("XROWF"), repeat(3, 40)}),
                               concat({text("JUNK"), repeat(11, 60)})};
        for (const Bytes& tail : tails) {
            Workspace read = screenWithRowFonts();
            // view[0][0] is changed before the read, so the check that it comes back as 65 shows
            // the known part was still read with each tail.
            read.view[0][0] = 1;
            ASSERT_TRUE(k.read(read, concat({known, tail}))) << tail.size();
            EXPECT_FALSE(read.view.anyRowFont()) << tail.size();
            EXPECT_EQ(read.view[0][0], 65);
        }
        // Bytes after a whole trailer stay unread.
        Workspace read = startedWorkspace();
        // Four bytes after a complete trailer are ignored, and the result still equals the
        // document that was written.
        ASSERT_TRUE(k.read(read, concat({withTrailer, text("more")})));
        EXPECT_TRUE(Snapshot(read) == Snapshot(ws));
    }
}

TEST(RowFontsTrailer, ACutOrWrongTrailerIsRefusedAndChangesNothing) {
    for (const ScreenKind& k : ScreenKinds) {
        SCOPED_TRACE(k.name);
        Workspace written = screenWithRowFonts();
        // A glyph is changed as well, so for a project the refusal must leave the fonts alone too,
        // not only the view.
        written.slot(1).glyphs[3].pixel[1][1] = 1;  // the project's fonts too
        const Bytes bytes = k.write(written);
        const Bytes known(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(k.knownSize));
        Bytes eleven = bytes, ten = bytes, high = bytes;
        // The row bytes start after the 4-byte ROWF, so knownSize + 4 + 20 is row 20's font. 10 is
        // the highest font allowed, and 11 is refused.
        eleven[k.knownSize + 4 + 20] = 11;
        ten[k.knownSize + 4 + 20] = 10;
        high[k.knownSize + 4 + 39] = 0xFF;
        const struct {
            const char* name;
            Bytes file;
            const char* reason;  // empty: read
        } cases[] = {
            {"the magic alone", concat({known, text("ROWF")}), "its row fonts (ROWF) end after 0 of 40 rows"},
            {"one row short", Bytes(bytes.begin(), bytes.end() - 1), "its row fonts (ROWF) end after 39 of 40 rows"},
            {"row 20 in font 11", eleven, "its row fonts (ROWF) give row 20 font 11, but a row's font is 0..10"},
            {"row 39 in font 255", high, "its row fonts (ROWF) give row 39 font 255, but a row's font is 0..10"},
            {"row 20 in font 10", ten, ""},
        };
        // Each target carries its own cell and row font, so a refused read that still wrote part
        // of the file would change the snapshot.
        for (const auto& c : cases) {
            Workspace ws = startedWorkspace();
            ws.view[1][1] = 9;
            ws.view.setRowFont(2, 2);
            const Snapshot before(ws);
            const Outcome read = k.read(ws, c.file);
            if (*c.reason) {
                EXPECT_EQ(read.failure(), Outcome::Failure::Refused) << c.name;
                EXPECT_EQ(read.reason(), c.reason) << c.name;
                EXPECT_TRUE(Snapshot(ws) == before) << c.name;
            } else {
                ASSERT_TRUE(read) << c.name;
                // Rows 17 and 0 hold the values written by screenWithRowFonts, so the whole
                // trailer was read with row 20 changed.
                EXPECT_EQ(ws.view.rowFont(20), 10);
                EXPECT_EQ(ws.view.rowFont(17), 10);
                EXPECT_EQ(ws.view.rowFont(0), 3);
            }
        }
    }
}

}  // namespace
}  // namespace pw
