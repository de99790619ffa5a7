// The table of file kinds: what it says of each kind holds for its reader and
// writer, and a file is told by its extension or, failing that, its magic or
// a picture's signature.
#include "formats/file_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "formats/bmp_codec.h"
#include "formats/project_file.h"
#include "render/render_test_util.h"

namespace pw {
namespace {

using testing::startedWorkspace;

TEST(FileKinds, KeysExtensionsAndFiltersAreEachKindsOwn) {
    std::set<std::string> keys, extensions;
    for (const FileKind& k : fileKinds()) {
        // Keys and extensions are unique across the table. The extension is always the key with a
        // dot in front, and the filter must mention the pattern made from it.
        EXPECT_TRUE(keys.insert(k.key).second) << k.key;
        EXPECT_TRUE(extensions.insert(k.extension).second) << k.extension;
        EXPECT_EQ(std::string(".") + k.key, k.extension);
        EXPECT_NE(std::string(k.filter).find(std::string("(*") + k.extension + ")"), std::string::npos) << k.filter;
        // fileKind and findFileKind return the table's own entry rather than a copy. The key
        // lookup is exact, so "FNT" matches nothing.
        EXPECT_EQ(&fileKind(k.id), &k);
        EXPECT_EQ(findFileKind(k.key), &k);
    }
    EXPECT_EQ(findFileKind("FNT"), nullptr);
    EXPECT_EQ(magicText(fileKind(FileKindId::Project)), "FPRJ");
    // A kind with no magic gives an empty magic text.
    EXPECT_EQ(magicText(fileKind(FileKindId::Font)), "");
}

// A descriptor that leaves out what its flags need is refused: each broken
// copy of a whole descriptor below names its fault.
TEST(FileKinds, ADescriptorLackingAFieldItsFlagsNeedIsRefused) {
    // Every descriptor of the table is whole (the build checks it too, where
    // the compiler can).
    for (const FileKind& k : fileKinds()) EXPECT_EQ(descriptorFault(k), nullptr) << k.key << ": " << descriptorFault(k);
    // The view descriptor serves as a whole one. Each case breaks a single field of a fresh copy,
    // so the only fault descriptorFault can find is that one.
    const FileKind whole = fileKind(FileKindId::View);
    ASSERT_EQ(descriptorFault(whole), nullptr);
    const struct {
        const char* what;
        void (*breakIt)(FileKind&);
    } cases[] = {
        {"no key", [](FileKind& k) { k.key = nullptr; }},
        {"the read flag without a reader", [](FileKind& k) { k.read = nullptr; }},
        {"a reader without the read flag", [](FileKind& k) { k.can &= ~unsigned(ReadDocument); }},
        {"the write flag without a writer", [](FileKind& k) { k.write = nullptr; }},
        {"a writer without the write flag", [](FileKind& k) { k.can &= ~unsigned(WriteDocument); }},
        {"a writer without a save title", [](FileKind& k) { k.saveTitle = nullptr; }},
        {"a reader that reads no bytes", [](FileKind& k) { k.maxBytes = 0; }},
        {"opened without an open title", [](FileKind& k) { k.openTitle = nullptr; }},
        {"opened without saying what opening changes", [](FileKind& k) { k.opens = OpenEffect::None; }},
        {"an open effect for a kind not opened", [](FileKind& k) { k.can &= ~unsigned(OpenInEditor); }},
        {"opened by its magic without the wrong-magic text", [](FileKind& k) { k.wrongMagicText = nullptr; }},
        {"opened by its magic without the wrong-magic title", [](FileKind& k) { k.wrongMagicTitle = nullptr; }},
        {"a magic without a reader", [](FileKind& k) {
             // All three flags are cleared here and the reader dropped, so the only fault left is
             // a magic kept with nothing to read it.
             k.can &= ~unsigned(ReadDocument | OpenInEditor | ConvertFrom);
             k.read = nullptr;
             k.opens = OpenEffect::None;
         }},
        {"converted from without a reader or decoder", [](FileKind& k) {
             // This case starts from the glyph-bytes kind instead of the view kind, then claims
             // ConvertFrom.
             k = fileKind(FileKindId::Glyphs);
             k.can |= ConvertFrom;
         }},
    };
    for (const auto& c : cases) {
        FileKind broken = whole;
        c.breakIt(broken);
        EXPECT_NE(descriptorFault(broken), nullptr) << c.what;
    }
}

// The converter's help and errors list kinds by what they can do, from the table.
TEST(FileKinds, KindsAreListedByWhatTheyCanDo) {
    const struct {
        Capability can;
        const char* list;
    } cases[] = {
        {ConvertFrom, "fnt, proj, ved, png or bmp"},
        {ConvertTo, "fnt, sets, bin, col, ved, png, bmp or xex"},
        {OpenInEditor, "fnt, set, sets, col, proj or ved"},
        {WriteDocument, "fnt, set, sets, col, proj or ved"},
    };
    // Keys come in table order, joined by commas, with "or" before the last.
    for (const auto& c : cases) EXPECT_EQ(kindKeys(c.can), c.list) << c.can;
}

// A document with something in every part.
Workspace busyDocument(std::uint32_t seed) {
    Workspace ws = startedWorkspace();
    std::uint32_t x = seed;
    // A linear congruential generator, so each seed gives the same document on every run.
    auto next = [&x] { return x = x * 1664525u + 1013904223u; };
    for (int n = 1; n <= SlotCount; ++n)
        for (Glyph& g : ws.slot(n).glyphs)
            for (auto& column : g.pixel)
                for (auto& p : column) p = (next() >> 7) & 1;
    for (int s = 1; s <= SetCount; ++s)
        for (auto& cell : ws.set(s).cells) cell = static_cast<int>(next() >> 8) % 129 - 1;
    for (auto& column : ws.view)
        for (auto& cell : column) cell = static_cast<int>(next() >> 8) % 129 - 1;
    // Row fonts cover 0..SlotCount, all the values a row may hold.
    for (int y = 0; y < ViewHeight; ++y) ws.view.setRowFont(y, static_cast<int>(next() >> 8) % (SlotCount + 1));
    for (int reg = ColorLum; reg <= ColorPf3; ++reg)
        ws.colors.reg[reg] = {static_cast<int>(next() >> 24), DisplayColor{next() >> 8}};
    ws.currentSet = 17;
    ws.currentSlot = 4;
    return ws;
}

TEST(FileKinds, EveryDocumentKindReadsBackWhatItWritesAndRefusesAnotherMagic) {
    for (const FileKind& k : fileKinds()) {
        // A kind with no writer must have no reader either. The round trip below needs both.
        if (!k.write) {
            EXPECT_FALSE(k.read) << k.key;
            continue;
        }
        SCOPED_TRACE(k.key);
        const Workspace written = busyDocument(7);
        const Bytes bytes = k.write(written);
        EXPECT_LE(bytes.size(), k.maxBytes) << "a reader must see the whole file";
        // The target starts from a different seed, so anything left unread would still differ. Its
        // current set and slot are copied because the set and font kinds read into them.
        Workspace back = busyDocument(8);
        back.currentSet = written.currentSet;
        back.currentSlot = written.currentSlot;
        ASSERT_TRUE(k.read(back, bytes));
        // The round trip is checked by writing again, since each kind carries only part of the
        // document.
        EXPECT_EQ(k.write(back), bytes);

        if (k.magic == 0) continue;
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), magicText(k));
        Bytes other = bytes;
        // XOR with 0x20 flips the case of the magic's last letter, so only the magic is wrong.
        other[3] ^= 0x20;
        Workspace untouched = busyDocument(9);
        // The project bytes serve as a fingerprint of every part a file can hold, to show that the
        // refused read changed nothing.
        const Bytes before = projectFileBytes(untouched);
        EXPECT_TRUE(k.read(untouched, other).isWrongMagic());
        EXPECT_EQ(projectFileBytes(untouched), before);
    }
}

TEST(FileKinds, AFileIsToldByItsExtensionElseByItsMagic) {
    const Bytes project{'F', 'P', 'R', 'J', 0, 0};
    const Bytes screen{'V', 'E', 'D', 'T'};
    const Bytes noise{'x', 'y', 'z', 'w', 1};
    // The full eight-byte PNG signature followed by the start of the IHDR chunk. Cut to seven
    // bytes below, it is no longer recognised.
    const Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    const Bytes bmp = encodeBmp(RgbImage{2, 1, {1, 2, 3, 4, 5, 6}});
    Bytes bmpOfNoSize = bmp;  // some writers leave the file size 0
    // Bytes 2..5 hold the BMP file size. Zeroing them must not stop the file being recognised.
    std::fill(bmpOfNoSize.begin() + 2, bmpOfNoSize.begin() + 6, 0);
    Bytes bmpOddHeader = bmp;  // an info header size no BMP version has
    // Byte 14 starts the info header size, and 41 matches no known header.
    bmpOddHeader[14] = 41;
    Bytes bmpPixelsInHeader = bmp;  // the pixels said to start inside the headers
    // Byte 10 starts the pixel data offset, and 20 points back inside the headers.
    bmpPixelsInHeader[10] = 20;
    const Bytes bmWords{'B', 'M', 'X', ' ', 'i', 's', ' ', 'a', ' ', 'w', 'o', 'r', 'd', ' ', 'i', 'n',
                        ' ', 'a', ' ', 't', 'e', 'x', 't', ' ', 'f', 'i', 'l', 'e'};
    const struct {
        const char* path;
        Bytes head;
        const char* key;  // nullptr: unknown
    } cases[] = {
        {"font.fnt", noise, "fnt"},
        {"/home/me/FONT.FNT", {}, "fnt"},
        {"level.Ved", project, "ved"},  // the extension wins over the magic
        {"game.proj", {}, "proj"},
        {"all.sets", {}, "sets"},
        {"one.set", {}, "set"},
        {"c.col", {}, "col"},
        {"title.png", {}, "png"},
        {"game", project, "proj"},
        {"screen.dat", screen, "ved"},
        {"folder.fnt/screen", screen, "ved"},
        {"screen.dat", noise, nullptr},
        {"short", Bytes{'F', 'P', 'R'}, nullptr},
        {"font.fnt.bak", noise, nullptr},
        {"", {}, nullptr},
        // Pictures by their signatures: standard input (no name) and copies without an extension.
        {"", png, "png"},
        {"title copy", png, "png"},
        {"", Bytes(png.begin(), png.begin() + 7), nullptr},
        {"", bmp, "bmp"},
        {"backup", bmpOfNoSize, "bmp"},
        {"", Bytes(bmp.begin(), bmp.begin() + 20), nullptr},
        {"", bmpOddHeader, nullptr},
        {"", bmpPixelsInHeader, nullptr},
        {"notes", bmWords, nullptr},
        {"picture.fnt", png, "fnt"},  // the extension still wins
    };
    // A kind found by extension ignores the bytes, so a PNG named .fnt is a font. Without a known
    // extension the magic or signature decides, and nullptr means unknown.
    for (const auto& c : cases) {
        const FileKind* k = identifyFile(c.path, c.head);
        EXPECT_EQ(k ? std::string(k->key) : "(none)", c.key ? c.key : "(none)") << c.path;
    }
}

}  // namespace
}  // namespace pw
