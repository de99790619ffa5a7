// Pictures back into fonts: every export reads back as the same font, and
// each rule names the first place that breaks it.
#include "imports/picture_import.h"

#include <gtest/gtest.h>

#include <random>

#include "formats/bmp_codec.h"
#include "formats/image_export.h"
#include "model/packed_font.h"
#include "render/render_test_util.h"

namespace pw {
namespace {

using testing::startedWorkspace;

// Fills every byte of the packed font buffer from a Mersenne Twister seeded with seed, keeping the
// low byte of each draw, then unpacks it. The same seed always gives the same font, so a failing
// run repeats.
Workspace randomFont(unsigned seed) {
    Workspace ws = startedWorkspace();
    std::mt19937 rng(seed);
    for (auto& b : ws.fontBuffer) b = static_cast<std::uint8_t>(rng());
    unpackFont(ws, 1);
    return ws;
}

// Paints a w x h rectangle whose top-left pixel is (x, y), so one call covers a whole enlarged
// font pixel at scale 2.
void setBlock(RgbImage& image, int x, int y, int w, int h, Rgb c) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) image.setPixel(x + i, y + j, c);
}

// For each mode and each export scale, the picture of a packed font must import to exactly the
// packed bytes. Its top half alone must import the same way, and its BMP encoding must decode to
// identical RGB bytes.
TEST(PictureImport, EveryExportReadsBackAsTheSameFont) {
    for (bool multicolour : {false, true}) {
        // Each mode gets its own seed, so the one-colour and four-colour runs use different fonts.
        Workspace ws = randomFont(multicolour ? 2 : 1);
        ws.multicolour = multicolour;
        // The font is packed after the mode is set, so expected holds the bytes the import has to
        // reproduce for this mode.
        packFont(ws, 1);
        const PackedFont expected = ws.fontBuffer;
        for (int s = 0; s < ImageScaleCount; ++s) {
            const RgbImage picture = fontImage(ws, s);
            PackedFont font{};
            const Outcome imported = importFontPicture(picture, ws.colors, multicolour, font);
            ASSERT_TRUE(imported) << imported.reason();
            EXPECT_EQ(font, expected) << "mode " << multicolour << " scale " << s + 1;
            // The top half alone, and the same through a BMP file.
            RgbImage top{picture.width, picture.height / 2,
                         std::vector<std::uint8_t>(picture.rgb.begin(), picture.rgb.begin() + picture.rgb.size() / 2)};
            // The font is cleared so that a match cannot come from the previous import's result.
            font = {};
            // Rows are stored one after another, so the first half of the RGB bytes is the top
            // height / 2 rows. That is the picture without its inverse half, a size the rule in
            // the next test allows.
            const Outcome importedTop = importFontPicture(top, ws.colors, multicolour, font);
            ASSERT_TRUE(importedTop) << importedTop.reason();
            EXPECT_EQ(font, expected);
            // The encoded BMP must decode to the very same RGB bytes as the picture it came from.
            const Bytes bmp = encodeBmp(picture);
            RgbImage decoded;
            ASSERT_TRUE(decodeBmp(bmp.data(), bmp.size(), decoded));
            EXPECT_EQ(decoded.rgb, picture.rgb);
        }
    }
}

// Each bad picture must be refused with its exact message, and the output font must keep the byte
// set before the call.
TEST(PictureImport, RefusesWhatBreaksARuleAndSaysWhere) {
    Workspace ws = startedWorkspace();
    // At x2 each font pixel is a 2 x 2 block and a character is 16 x 16, so 32 characters fit in a
    // row of 512.
    const RgbImage good = fontImage(ws, 1);  // x2: 512 x 128
    const Rgb red{255, 0, 0};
    struct Case {
        const char* name;
        RgbImage picture;
        bool multicolour;
        ColorRegisters colors;
        std::string error;
    };
    std::vector<Case> cases;
    cases.push_back({"a size that fits no scale", RgbImage{300, 64, std::vector<std::uint8_t>(300 * 64 * 3)}, false,
                     ws.colors,
                     "the picture is 300x64, which fits no scale: a font picture is 256a x 64a pixels, or 256a x 32a "
                     "without the inverse half, for a = 1..4"});
    RgbImage stray = good;
    // Character 5 starts at x = 2 * 8 * 5 = 80. Its pixel (3, 2) is the block at (80 + 6, 4) =
    // (86, 4), the position the message names.
    setBlock(stray, 2 * 8 * 5 + 2 * 3, 2 * 2, 2, 2, red);  // character 5, pixel (3, 2)
    cases.push_back({"a stray colour", stray, false, ws.colors,
                     "character $5 (5), pixel (3, 2) at (86, 4): colour #FF0000 is none of BAK #000000, LUM #FFFFFF"});
    RgbImage split = good;
    // Character 65 is in row 65 / 32 = 2, column 1, so its block starts at (16, 32). Painting only
    // (17, 33) leaves that block with one red pixel and three unchanged ones.
    split.setPixel(2 * 8 * 1 + 1, 2 * 8 * 2 + 1, red);  // character 65, pixel (0, 0), one picture pixel
    cases.push_back({"a block of two colours", split, false, ws.colors,
                     "character $41 (65), pixel (0, 0): its 2 x 2 block at (16, 32) holds two colours, #000000 and "
                     "#FF0000"});
    RgbImage disagree = good;
    // The inverse half starts at y = 64, and row 7 of character 0 is at y = 64 + 14. Painting that
    // row black makes it disagree with the upper half.
    setBlock(disagree, 0, 64 + 2 * 7, 2, 2, Rgb{0, 0, 0});  // inverse character 0, pixel (0, 7): black = a set pixel
    cases.push_back({"an inverse half that disagrees", disagree, false, ws.colors,
                     "inverse character $0 (0), pixel (0, 7) does not match the character above: the halves must show "
                     "the same font"});
    ColorRegisters same = ws.colors;
    // Four-colour mode needs PF0 and PF1 to differ, so copying PF0's display colour into PF1 must
    // be refused even for a good picture.
    same.reg[ColorPf1].display = same.reg[ColorPf0].display;
    cases.push_back({"colours that cannot be told apart", good, true, same,
                     "PF0 and PF1 have the same colour #C2771F, so the picture cannot tell them apart"});
    for (const Case& c : cases) {
        PackedFont font{};
        // A refused import must not write to the output font, which this byte shows.
        font[0] = 0x5A;
        const Outcome imported = importFontPicture(c.picture, c.colors, c.multicolour, font);
        EXPECT_FALSE(imported) << c.name;
        EXPECT_EQ(imported.reason(), c.error) << c.name;
        EXPECT_EQ(font[0], 0x5A) << c.name << ": the font changed";
    }
}

// The hand-made 8-bit BMP stores height bytes FE FF FF FF, which is -2 and means top-down rows.
// Each row is two index bytes padded to four, and palette entries are blue, green, red, reserved.
TEST(BmpDecode, ReadsTheUsualKindsAndRefusesDamagedData) {
    // 2 x 2, 8 bits with a palette, top-down: index 1 (red) then 0 (blue), then 0, 1.
    const Bytes paletted = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,  // pixels at 62
                            40, 0, 0, 0, 2, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 8, 0, 0, 0, 0, 0,
                            8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                            255, 0, 0, 0, 0, 0, 255, 0,  // palette: blue, red
                            1, 0, 0, 0, 0, 1, 0, 0};
    RgbImage image;
    const Outcome decoded = decodeBmp(paletted.data(), paletted.size(), image);
    ASSERT_TRUE(decoded) << decoded.reason();
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rgb, (std::vector<std::uint8_t>{255, 0, 0, 0, 0, 255, 0, 0, 255, 255, 0, 0}));

    // Each refusal corrupts one field of a valid BMP: byte 30 is compression, 28 bits per pixel,
    // 19 the second width byte, 22-23 the low height bytes, and 11 the second byte of the pixel
    // data offset. The last case sets the first index of the paletted picture to 2, past its
    // two-entry palette.
    const Bytes full = encodeBmp(fontImage(startedWorkspace(), 0));
    const struct {
        const char* name;
        Bytes bytes;
        const char* error;
    } refused[] = {
        {"empty", {}, "not a BMP picture"},
        {"cut short", Bytes(full.begin(), full.begin() + 5000), "the data ends too early"},
        {"compressed", [&] { Bytes b = full; b[30] = 1; return b; }(), "compressed BMP pictures are not read"},
        {"16 bits", [&] { Bytes b = full; b[28] = 16; return b; }(), "this number of bits per pixel is not read"},
        {"huge", [&] { Bytes b = full; b[19] = 0x7F; return b; }(), "the picture is too large"},
        {"no rows", [&] { Bytes b = full; b[22] = b[23] = 0; return b; }(), "the picture has no pixels"},
        {"pixels past the end", [&] { Bytes b = full; b[11] = 0xFF; return b; }(), "the data ends too early"},
        {"index outside the palette", [&] { Bytes b = paletted; b[62] = 2; return b; }(),
         "a pixel names no colour of the palette"},
    };
    for (const auto& r : refused) {
        // The image starts non-empty, so the check below shows that a refusal empties it.
        image = RgbImage{1, 1, {1, 2, 3}};
        const Outcome decoded = decodeBmp(r.bytes.data(), r.bytes.size(), image);
        EXPECT_FALSE(decoded) << r.name;
        EXPECT_EQ(decoded.reason(), r.error) << r.name;
        EXPECT_TRUE(image.empty()) << r.name;
    }
}

}  // namespace
}  // namespace pw
